/*
 * Keeps built navigation meshes on disk so that the same ground and settings need not be built
 * twice. A hash over the builder version, the settings and the geometry gives a key, and the key
 * gives the file name. Storing packs header, mesh and checksum into one buffer, writes it under a
 * temporary name and renames it; loading reads the file whole and checks it before handing
 * anything out. Both sides must agree on the byte layout and on hashing the buffer in a single
 * call.
 */
#include "platform/nav/NavMeshCache.h"

#include "platform/core/Log.h"

#include <DetourNavMesh.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace fg {

namespace {

// File layout (native byte order; the cache never leaves the machine):
//   magic[8] version:u32 key:u64 cellSize:f32 dataBytes:u64 data[dataBytes] checksum:u64
// The checksum covers every byte before it.
constexpr char kMagic[8] = { 'F', 'G', 'N', 'A', 'V', 'M', 'S', 'H' };
constexpr std::uint32_t kFormat = 1;
// 8 + 4 + 8 + 4 + 8 = 32 bytes, which puts the key at offset 12, the cell size at 20, the data
// length at 24 and the mesh at 32.
constexpr std::size_t kHeaderBytes = sizeof(kMagic) + 4 + 8 + 4 + 8;
constexpr const char* kSuffix = ".navmesh";

/// A 64-bit hash that eats eight bytes at a time: keys hash about a megabyte of ground and the
/// checksum a whole mesh, on the load path.
class Hasher {
public:
    // Each call ends by mixing in a tail word, even when no bytes are left over, so adding a
    // buffer in two pieces gives another hash than adding it in one.
    void add(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            mix(w);
        }
        std::uint64_t tail = size - i; // the length of the tail tells "ab" from "ab\0"
        for (std::size_t k = 0; i + k < size; ++k) {
            // Byte 0 of the tail word holds the length and the bytes follow above it: "abc"
            // becomes 3 | 'a' << 8 | 'b' << 16 | 'c' << 24. At most seven bytes remain, so the
            // highest shift is 56 and fits.
            tail |= static_cast<std::uint64_t>(p[i + k]) << (8 * (k + 1));
        }
        mix(tail);
    }
    template <class T> void addValue(const T& v) { add(&v, sizeof(v)); }
    std::uint64_t value() const
    {
        std::uint64_t h = h_;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return h;
    }

private:
    // Multiplying carries changes only towards the high bits; the shift folds them back down for
    // the next word. Changing these steps changes keys as well as checksums, so files already kept
    // would no longer be found.
    void mix(std::uint64_t w)
    {
        h_ = (h_ ^ (w * 0x9e3779b97f4a7c15ull)) * 0x100000001b3ull;
        h_ ^= h_ >> 29;
    }
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// Zero-padded to 16 lowercase digits, so 255 gives 00000000000000ff; clear() recognises cache
// files by this fixed width.
std::string hex(std::uint64_t v)
{
    char text[17];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(v));
    return text;
}

template <class T> void put(std::string& out, const T& v)
{
    out.append(reinterpret_cast<const char*>(&v), sizeof(v));
}

// Copies instead of casting the pointer because fields may be unaligned, such as the key at offset
// 12. Bounds are not checked: the caller must have verified the size first.
template <class T> T get(const std::string& in, std::size_t at)
{
    T v;
    std::memcpy(&v, in.data() + at, sizeof(v));
    return v;
}

} // namespace

NavMeshCache::NavMeshCache(std::filesystem::path folder, Access access)
    : folder_(std::move(folder))
    , access_(access)
{
}

std::filesystem::path NavMeshCache::resolve(const char* xdgCacheHome, const char* home)
{
    // A relative XDG_CACHE_HOME is ignored, as that convention asks, and the home folder is tried
    // next. With neither usable the result is an empty path.
    if (xdgCacheHome && *xdgCacheHome) {
        std::filesystem::path base(xdgCacheHome);
        if (base.is_absolute()) {
            return base / "flightgame" / "navmesh";
        }
    }
    if (home && *home) {
        return std::filesystem::path(home) / ".cache" / "flightgame" / "navmesh";
    }
    return {};
}

std::filesystem::path NavMeshCache::defaultFolder()
{
    return resolve(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
}

// Everything that shapes the built mesh has to go in here. A new setting left out would let a mesh
// built with its old value be loaded for the new one.
std::uint64_t NavMeshCache::keyOf(const NavGeometry& geometry, const NavMeshSettings& s)
{
    Hasher h;
    h.addValue(kNavMeshBuilderVersion);
    h.addValue(DT_NAVMESH_MAGIC);
    h.addValue(DT_NAVMESH_VERSION);
    for (float v : { s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope,
             s.regionMinSize, s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance,
             s.detailSampleMaxError }) {
        h.addValue(v);
    }
    h.addValue(s.maxCellsPerSide);
    // The count goes in ahead of its array, which keeps the border between one list and the next
    // part of the key.
    h.addValue(geometry.vertices.size());
    h.add(geometry.vertices.data(), geometry.vertices.size() * sizeof(float));
    h.addValue(geometry.triangles.size());
    h.add(geometry.triangles.data(), geometry.triangles.size() * sizeof(int));
    h.addValue(geometry.solids.size());
    for (const NavGeometry::Solid& solid : geometry.solids) {
        for (const glm::vec3& p : solid.outline) {
            h.addValue(p.x);
            h.addValue(p.y);
            h.addValue(p.z);
        }
        h.addValue(solid.bottom);
        h.addValue(solid.top);
    }
    const std::uint64_t key = h.value();
    // Zero is never handed out as a key.
    return key == 0 ? 1 : key;
}

std::filesystem::path NavMeshCache::fileFor(std::uint64_t key) const
{
    return folder_ / (hex(key) + kSuffix);
}

bool NavMeshCache::load(std::uint64_t key, Entry& entry) const
{
    if (!enabled()) {
        return false;
    }
    const std::filesystem::path file = fileFor(key);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false; // not kept yet
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    auto reject = [&](const char* why) {
        Log::warning(readOnly()
                ? "baked navigation mesh " + file.string() + " is " + why + "; not used"
                : "navigation cache file " + file.string() + " is " + why + "; building the mesh again");
        // Closed before the file is deleted. On a read-only cache remove() does nothing, so a
        // baked mesh stays where it is.
        in.close();
        remove(key);
        return false;
    };
    // Checked before the buffer is allocated, so a huge file is never read into memory. It also
    // guarantees that the fixed offsets below lie inside the buffer and that the size subtractions
    // cannot wrap.
    if (ec || size < kHeaderBytes + 8 || size > kHeaderBytes + 8 + kMaxDataBytes) {
        return reject("truncated or too large");
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        return reject("unreadable");
    }
    if (std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0
        || get<std::uint32_t>(bytes, sizeof(kMagic)) != kFormat) {
        return reject("of another format");
    }
    const std::uint64_t dataBytes = get<std::uint64_t>(bytes, kHeaderBytes - 8);
    if (dataBytes != size - kHeaderBytes - 8) {
        return reject("truncated");
    }
    Hasher sum;
    sum.add(bytes.data(), static_cast<std::size_t>(size - 8));
    if (sum.value() != get<std::uint64_t>(bytes, static_cast<std::size_t>(size - 8))) {
        return reject("corrupt (checksum)");
    }
    if (get<std::uint64_t>(bytes, sizeof(kMagic) + 4) != key) {
        return reject("kept under the wrong name");
    }
    const float cellSize = get<float>(bytes, sizeof(kMagic) + 12);
    // Written as a negated comparison so that NaN is rejected too.
    if (!(cellSize > 0.0f) || dataBytes == 0) {
        return reject("corrupt (empty mesh)");
    }
    // The entry is first touched here, so a failed load leaves the caller's value as it was.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data() + kHeaderBytes);
    entry.data.assign(data, data + dataBytes);
    entry.cellSize = cellSize;
    return true;
}

void NavMeshCache::remove(std::uint64_t key) const
{
    if (enabled() && !readOnly()) {
        std::error_code ignored;
        std::filesystem::remove(fileFor(key), ignored);
    }
}

int NavMeshCache::clear() const
{
    if (!enabled() || readOnly()) {
        return 0;
    }
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be opened sets the error code and yields no items, so the result is 0.
    for (const auto& item : std::filesystem::directory_iterator(folder_, ec)) {
        const std::string name = item.path().filename().string();
        // The first character that is no lowercase hex digit must be the suffix's dot at index 16;
        // files with other names are left alone.
        const bool ours = name.size() == 16 + std::strlen(kSuffix) && name.ends_with(kSuffix)
            && name.find_first_not_of("0123456789abcdef") == 16;
        std::error_code ignored;
        if (ours && item.is_regular_file(ignored) && std::filesystem::remove(item.path(), ignored)) {
            ++removed;
        }
    }
    return removed;
}

bool NavMeshCache::store(std::uint64_t key, const Entry& entry) const
{
    if (!enabled() || readOnly() || entry.data.empty() || entry.data.size() > kMaxDataBytes) {
        return false;
    }
    std::string bytes;
    bytes.reserve(kHeaderBytes + entry.data.size() + 8);
    bytes.append(kMagic, sizeof(kMagic));
    // The order of these writes has to match the offsets load() reads from.
    put(bytes, kFormat);
    put(bytes, key);
    put(bytes, entry.cellSize);
    put(bytes, static_cast<std::uint64_t>(entry.data.size()));
    bytes.append(reinterpret_cast<const char*>(entry.data.data()), entry.data.size());
    Hasher sum;
    sum.add(bytes.data(), bytes.size());
    put(bytes, sum.value());

    // A name of its own per process and write, so that runs writing the same mesh at once never
    // share a half-written file; the rename replaces the kept one in one step.
    static std::atomic<unsigned> serial { 0 };
    const std::filesystem::path file = fileFor(key);
    const std::filesystem::path temporary = folder_
        / (hex(key) + ".tmp." + std::to_string(static_cast<long>(::getpid())) + "."
            + std::to_string(serial++));
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    bool ok = !ec;
    if (ok) {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // Flushing here makes a full disk show up as a failure before the rename can replace a
        // good file.
        ok = out && out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush();
    }
    if (ok) {
        std::filesystem::rename(temporary, file, ec);
        ok = !ec;
    }
    if (!ok) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        // Warns once per cache object; later failures only return false.
        if (!warnedWrite_) {
            Log::warning("navigation cache folder " + folder_.string()
                + " is not writable; meshes will be built on every run");
            warnedWrite_ = true;
        }
    }
    return ok;
}

} // namespace fg
