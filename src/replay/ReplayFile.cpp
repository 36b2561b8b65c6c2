/*
 * Turns a replay into a checked block of bytes and back, reads and writes it as a file, and looks
 * up the recorded pose for a moment in time. `encode` and `decode` list the same fields in the
 * same order, so a change to one needs the same change in the other. `decode` checks in layers:
 * the prefix, the checksum, the sections, the value ranges and finally each input frame, and the
 * first fault ends it with a message. `load` and `save` add only the file handling around these
 * two.
 */
#include "replay/ReplayFile.h"

#include "replay/ReplayInputReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

namespace fg {
namespace {

constexpr char kMagic[8] = { 'F', 'G', 'R', 'E', 'P', 'L', 'A', 'Y' };
// 14 bytes in all, with the length field at offset 10, where `encode` fills it in.
constexpr std::size_t kPrefixBytes = 8 + 2 + 4; // magic, version, length
// Must match what `encode` writes for each pose, since `decode` checks the pose count against it.
constexpr std::size_t kPoseBytes = 12 + 8; // position, rotation as four 16-bit parts

// Appends values lowest byte first whatever the machine's own order, so 0x1234 becomes 34 12.
// Floats go in as their exact bit patterns.
class Out {
public:
    std::vector<std::uint8_t> bytes;

    void u8(std::uint8_t v) { bytes.push_back(v); }
    void u16(std::uint16_t v)
    {
        u8(static_cast<std::uint8_t>(v & 0xff));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i) {
            u8(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
        }
    }
    void u64(std::uint64_t v)
    {
        u32(static_cast<std::uint32_t>(v));
        u32(static_cast<std::uint32_t>(v >> 32));
    }
    void i32(int v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void f64(double v) { u64(std::bit_cast<std::uint64_t>(v)); }
    void str(const std::string& s)
    {
        // The length has 16 bits, so a longer string is cut to its first 65535 bytes.
        const auto n = static_cast<std::uint16_t>(std::min<std::size_t>(s.size(), 0xffff));
        u16(n);
        bytes.insert(bytes.end(), s.begin(), s.begin() + n);
    }
};

// Reads what `Out` writes. The first read past the end clears `ok`, and from then on each read
// gives zero or an empty string without moving `pos`. A caller can therefore read a row of fields
// and test `ok` once, but must test it before relying on a count.
class In {
public:
    In(std::span<const std::uint8_t> b, std::size_t at)
        : bytes(b)
        , pos(at)
    {
    }

    std::span<const std::uint8_t> bytes;
    std::size_t pos;
    bool ok = true;

    bool has(std::size_t n)
    {
        if (!ok || pos + n > bytes.size()) {
            ok = false;
        }
        return ok;
    }
    std::uint8_t u8() { return has(1) ? bytes[pos++] : 0; }
    std::uint16_t u16()
    {
        if (!has(2)) {
            return 0;
        }
        const auto v = static_cast<std::uint16_t>(bytes[pos] | (bytes[pos + 1] << 8));
        pos += 2;
        return v;
    }
    std::uint32_t u32()
    {
        if (!has(4)) {
            return 0;
        }
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            v |= static_cast<std::uint32_t>(bytes[pos + i]) << (8 * i);
        }
        pos += 4;
        return v;
    }
    std::uint64_t u64()
    {
        // The low half is read in a statement of its own, because the order of two reads within
        // one expression is not fixed.
        const std::uint64_t lo = u32();
        return lo | (static_cast<std::uint64_t>(u32()) << 32);
    }
    int i32() { return static_cast<int>(u32()); }
    float f32() { return std::bit_cast<float>(u32()); }
    double f64() { return std::bit_cast<double>(u64()); }
    std::string str()
    {
        const std::uint16_t n = u16();
        if (!has(n)) {
            return {};
        }
        std::string s(reinterpret_cast<const char*>(bytes.data() + pos), n);
        pos += n;
        return s;
    }
};

std::uint16_t packUnit(float v)
{
    return static_cast<std::uint16_t>(
        static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
}

float unpackUnit(std::uint16_t v)
{
    // The step through a signed type brings the sign back: 0x8001 becomes -32767 and so -1.0.
    return static_cast<float>(static_cast<std::int16_t>(v)) / 32767.0f;
}

ReplayFile::Loaded refuse(std::string_view name, const std::string& why)
{
    ReplayFile::Loaded r;
    r.error = "replay " + std::string(name) + ": " + why;
    return r;
}

} // namespace

// The common reflected CRC-32, taken a byte at a time through a table built on the first call. An
// empty input gives 0.
std::uint32_t ReplayFile::crc32(std::span<const std::uint8_t> bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t {};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // Eight single-bit steps worked out ahead for each byte value. For 128, seven shifts
            // bring the bit down to 1 and the eighth step leaves 0xEDB88320.
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        c = table[(c ^ b) & 0xff] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> ReplayFile::encode() const
{
    Out o;
    // Only an estimate to save reallocations; long strings or many prefs can still grow the
    // buffer.
    o.bytes.reserve(256 + input.size() + poses.size() * kPoseBytes);
    o.bytes.insert(o.bytes.end(), std::begin(kMagic), std::end(kMagic));
    o.u16(kVersion);
    o.u32(0); // the length, filled in below
    o.i32(buildIndex);
    o.str(scene);
    o.u8(static_cast<std::uint8_t>(mode));
    o.i32(plane);
    o.f32(fixedStep);
    o.f64(clock.scaledTime);
    o.f64(clock.realTime);
    o.f64(clock.accumulator);
    o.f32(clock.timeScale);
    o.u8(loadInFrame ? 1 : 0);
    o.u16(static_cast<std::uint16_t>(prefs.size()));
    for (const Pref& p : prefs) {
        o.str(p.key);
        o.i32(p.value);
    }
    o.u16(static_cast<std::uint16_t>(initialAxes.size()));
    for (const auto& [name, value] : initialAxes) {
        o.str(name);
        o.f32(value);
    }
    o.u8(static_cast<std::uint8_t>(outcome));
    o.f32(clockLeft);
    o.f64(flightSeconds);
    o.u32(frames);
    o.u32(steps);
    o.u32(poseEvery);
    o.u32(firstPoseStep);
    o.u32(static_cast<std::uint32_t>(input.size()));
    o.bytes.insert(o.bytes.end(), input.begin(), input.end());
    o.u32(static_cast<std::uint32_t>(poses.size()));
    for (const Pose& p : poses) {
        o.f32(p.position.x);
        o.f32(p.position.y);
        o.f32(p.position.z);
        // A unit quaternion has every part within -1..1, so the clamp in `packUnit` does not bend
        // the rotation.
        const glm::quat q = glm::normalize(p.rotation);
        o.u16(packUnit(q.x));
        o.u16(packUnit(q.y));
        o.u16(packUnit(q.z));
        o.u16(packUnit(q.w));
    }
    // The 4 is the checksum still to come. With 300 bytes so far the length is 304, and `decode`
    // looks for the checksum at 300.
    const auto length = static_cast<std::uint32_t>(o.bytes.size() + 4);
    for (int i = 0; i < 4; ++i) {
        o.bytes[10 + i] = static_cast<std::uint8_t>((length >> (8 * i)) & 0xff);
    }
    // Taken after the length is in place, so the checksum covers that field as well.
    o.u32(crc32(o.bytes));
    // A member of a local is not moved on return by itself; without the move the whole buffer
    // would be copied.
    return std::move(o.bytes);
}

ReplayFile::Loaded ReplayFile::decode(std::span<const std::uint8_t> bytes, std::string_view name)
{
    // The size is tested first, so that the comparison never reads past a short input.
    if (bytes.size() < sizeof(kMagic) || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) {
        return refuse(name, "not a replay file");
    }
    if (bytes.size() < kPrefixBytes) {
        return refuse(name, "truncated: " + std::to_string(bytes.size()) + " bytes, too short for a header");
    }
    In prefix(bytes, sizeof(kMagic));
    const std::uint16_t version = prefix.u16();
    const std::uint32_t length = prefix.u32();
    // Comes before the length and checksum tests, so a file of a newer format is reported as such
    // and not as corrupt.
    if (version == 0 || version > kVersion) {
        return refuse(name,
            "format version " + std::to_string(version) + ", this game reads version "
                + std::to_string(kVersion));
    }
    if (bytes.size() < length) {
        return refuse(
            name, "truncated: " + std::to_string(bytes.size()) + " of " + std::to_string(length) + " bytes");
    }
    // The lower bound of 18 bytes, prefix and checksum, also keeps `length - 4` below from
    // wrapping round.
    if (bytes.size() > length || length < kPrefixBytes + 4) {
        return refuse(name, "corrupt: its length field does not match the file");
    }
    In crcIn(bytes, length - 4);
    if (crcIn.u32() != crc32(bytes.first(length - 4))) {
        return refuse(name, "corrupt: its checksum does not match its contents");
    }

    // From here the bytes are as written; a fault is a file made by something else.
    ReplayFile f;
    // The span ends before the checksum, so no section can read into it. It starts at byte 0, so
    // `in.pos` is also an offset into `bytes`, which the copy of the input relies on.
    In in(bytes.first(length - 4), kPrefixBytes);
    f.buildIndex = in.i32();
    f.scene = in.str();
    const std::uint8_t mode = in.u8();
    f.plane = in.i32();
    f.fixedStep = in.f32();
    f.clock.scaledTime = in.f64();
    f.clock.realTime = in.f64();
    f.clock.accumulator = in.f64();
    f.clock.timeScale = in.f32();
    f.loadInFrame = in.u8() != 0;
    const std::uint16_t prefCount = in.u16();
    // The count comes from the file, so the loop also stops as soon as the data runs out.
    for (std::uint16_t i = 0; i < prefCount && in.ok; ++i) {
        Pref p;
        p.key = in.str();
        p.value = in.i32();
        f.prefs.push_back(std::move(p));
    }
    const std::uint16_t axisCount = in.u16();
    for (std::uint16_t i = 0; i < axisCount && in.ok; ++i) {
        std::string axis = in.str();
        const float value = in.f32();
        f.initialAxes.emplace_back(std::move(axis), value);
    }
    const std::uint8_t outcome = in.u8();
    f.clockLeft = in.f32();
    f.flightSeconds = in.f64();
    f.frames = in.u32();
    f.steps = in.u32();
    f.poseEvery = in.u32();
    f.firstPoseStep = in.u32();
    const std::uint32_t inputBytes = in.u32();
    if (in.has(inputBytes)) {
        f.input.assign(bytes.begin() + static_cast<std::ptrdiff_t>(in.pos),
            bytes.begin() + static_cast<std::ptrdiff_t>(in.pos + inputBytes));
        in.pos += inputBytes;
    }
    const std::uint32_t poseCount = in.u32();
    // The count is held against the bytes left before `resize`, so a huge count cannot ask for
    // huge memory. With 100 bytes left, at most 5 poses of 20 bytes pass.
    if (in.ok && poseCount <= (bytes.size() - in.pos) / kPoseBytes) {
        f.poses.resize(poseCount);
        for (Pose& p : f.poses) {
            p.position.x = in.f32();
            p.position.y = in.f32();
            p.position.z = in.f32();
            glm::quat q;
            q.x = unpackUnit(in.u16());
            q.y = unpackUnit(in.u16());
            q.z = unpackUnit(in.u16());
            q.w = unpackUnit(in.u16());
            const float len = glm::length(q);
            // Rounding to 16 bits leaves the length slightly off 1, so it is made a unit again.
            // One too short to have a direction becomes no rotation, as glm's constructor takes w
            // first.
            p.rotation = len > 1e-3f ? q / len : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        }
    } else {
        in.ok = false;
    }
    // The reading must end exactly at the checksum; leftover bytes are refused just like missing
    // ones.
    if (!in.ok || in.pos != length - 4) {
        return refuse(name, "corrupt: its sections do not add up");
    }
    // `mode` and `outcome` are tested as raw bytes before they become enums. A zero `fixedStep` or
    // `poseEvery` would make `poseAt` divide by zero.
    if (mode > 2 || outcome > 2 || f.buildIndex < 0 || !std::isfinite(f.fixedStep) || f.fixedStep <= 0.0f
        || !std::isfinite(f.clock.scaledTime) || !std::isfinite(f.clock.realTime)
        || !std::isfinite(f.clock.accumulator) || !std::isfinite(f.clock.timeScale)
        || f.clock.timeScale < 0.0f || f.poseEvery == 0) {
        return refuse(name, "corrupt: a header value is out of range");
    }
    f.mode = static_cast<Mode>(mode);
    f.outcome = static_cast<Outcome>(outcome);
    // The frames are walked once now, so that a replay never stops half-way on a bad frame.
    ReplayInputReader reader(f.input, f.initialAxes.size());
    ReplayFrame frame;
    // `next` returns false both at the end and on a bad frame, and `error` tells the two apart.
    while (reader.next(frame)) { }
    if (!reader.error().empty()) {
        return refuse(name, "corrupt: " + reader.error());
    }
    if (reader.framesRead() != f.frames) {
        return refuse(name,
            "corrupt: it holds " + std::to_string(reader.framesRead()) + " frames, its header says "
                + std::to_string(f.frames));
    }
    Loaded r;
    r.file = std::move(f);
    return r;
}

ReplayFile::Loaded ReplayFile::load(const std::filesystem::path& file)
{
    const std::string name = file.string();
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        return refuse(name, "no such file");
    }
    if (!std::filesystem::is_regular_file(status)) {
        return refuse(name, "not a regular file");
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        return refuse(name, "cannot be read (" + ec.message() + ")");
    }
    // Tested before the buffer is allocated, since its size comes straight from the file's.
    if (size > kMaxBytes) {
        return refuse(name, "too large for a replay (" + std::to_string(size) + " bytes)");
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A file that has become shorter since its size was taken fails here. An empty one reads
    // without error and is refused by `decode`.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        return refuse(name, "cannot be read");
    }
    return decode(bytes, name);
}

// Writes to a neighbour ending in `.part` and renames it at the end, so that a write that fails
// leaves an earlier replay under this name untouched.
std::string ReplayFile::save(const std::filesystem::path& file) const
{
    const std::vector<std::uint8_t> bytes = encode();
    std::error_code ec;
    if (file.has_parent_path()) {
        // The result is not looked at: if the folder could not be made, opening the file below
        // fails and reports it.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    std::filesystem::path temp = file;
    temp += ".part";
    {
        // The inner block closes the stream before the rename. The flush is part of the test
        // because a full disk may show only when the buffered bytes go out.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out
            || !out.write(
                reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))
            || !out.flush()) {
            std::filesystem::remove(temp, ec);
            return "replay " + file.string() + ": cannot be written";
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return "replay " + file.string() + ": cannot be written (" + ec.message() + ")";
    }
    return {};
}

// With a first pose at step 10, one every 5 steps and a step of 0.02 s, pose 2 belongs to step 20,
// which is 0.4 s.
double ReplayFile::poseSeconds(std::size_t i) const
{
    return static_cast<double>(firstPoseStep + i * poseEvery) * static_cast<double>(fixedStep);
}

// Gives nothing before the first pose or without poses, and holds the last pose after the end.
// With poses at 0.2, 0.3 and 0.4 s, asking for 0.37 gives `at` 1.7, so the result lies 0.7 of the
// way from pose 1 to pose 2.
std::optional<ReplayFile::Pose> ReplayFile::poseAt(double seconds) const
{
    if (poses.empty() || seconds < poseSeconds(0)) {
        return std::nullopt;
    }
    const double span = static_cast<double>(poseEvery) * static_cast<double>(fixedStep);
    const double at = (seconds - poseSeconds(0)) / span;
    const auto i = static_cast<std::size_t>(at);
    // Also covers a single pose, which has no successor to blend with.
    if (i + 1 >= poses.size()) {
        return poses.back();
    }
    const auto t = static_cast<float>(at - static_cast<double>(i));
    Pose p;
    p.position = glm::mix(poses[i].position, poses[i + 1].position, t);
    p.rotation = glm::slerp(poses[i].rotation, poses[i + 1].rotation, t);
    return p;
}

} // namespace fg
