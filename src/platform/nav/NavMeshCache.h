#pragma once

#include "platform/nav/NavMeshBuilder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fg {

/// Built navigation meshes kept on disk, one file per ground, so that a scene loaded in a later
/// run takes its mesh from the file instead of building it again (a build of a mission's terrain
/// takes longer than the rest of its load).
///
/// A file is named after the key alone (16 hex digits and ".navmesh"), never after anything a
/// scene says, and holds the key, the mesh and a checksum of both. The key is a hash of exactly
/// what the build reads (the ground's triangles and solids, the settings, Detour's format), so a
/// changed scene or prefab makes a new key rather than a stale hit. A file that is short, of
/// another format or key, or fails its checksum is removed with a warning and the mesh is built
/// again. Writes go to a temporary file that is renamed into place, so a run stopped half-way
/// leaves no half file under a key's name. Every failure to read or write only costs a build.
class NavMeshCache {
public:
    /// The mesh of one ground.
    struct Entry {
        std::vector<unsigned char> data; ///< Detour tile data
        float cellSize = 0.0f; ///< the grid cell it was built on, metres
    };

    /// Largest mesh kept, bytes; a file that claims more is corrupt.
    static constexpr std::uint64_t kMaxDataBytes = 256ull << 20;

    /// How a folder is used: kept meshes are read and written (the user's cache), or only read
    /// (meshes baked into the install, which the game never changes).
    enum class Access { ReadWrite, ReadOnly };

    /// No folder: nothing is read or written.
    NavMeshCache() = default;
    explicit NavMeshCache(std::filesystem::path folder, Access access = Access::ReadWrite);

    /// `$XDG_CACHE_HOME/flightgame/navmesh` when that variable holds an absolute path, else
    /// `$HOME/.cache/flightgame/navmesh`; empty when neither is set. Creates nothing.
    static std::filesystem::path defaultFolder();
    /// The folder the rule above picks for the given variable values (null: unset).
    static std::filesystem::path resolve(const char* xdgCacheHome, const char* home);

    /// The key of a build of `geometry` with `settings` (never 0).
    static std::uint64_t keyOf(const NavGeometry& geometry, const NavMeshSettings& settings);

    bool enabled() const { return !folder_.empty(); }
    bool readOnly() const { return access_ == Access::ReadOnly; }
    const std::filesystem::path& folder() const { return folder_; }
    /// The file that holds (or would hold) the mesh of `key`.
    std::filesystem::path fileFor(std::uint64_t key) const;

    /// The kept mesh of `key`; false when there is none or its file was bad (then removed,
    /// unless the folder is read-only).
    bool load(std::uint64_t key, Entry& entry) const;
    /// Keeps `entry` under `key`; false (with a warning the first time) when it cannot be written,
    /// and always in a read-only folder.
    bool store(std::uint64_t key, const Entry& entry) const;
    /// Removes the file of `key`, unless the folder is read-only.
    void remove(std::uint64_t key) const;
    /// Removes every mesh file of this folder (names made by fileFor, nothing else); how many.
    int clear() const;

private:
    std::filesystem::path folder_;
    Access access_ = Access::ReadWrite;
    mutable bool warnedWrite_ = false;
};

} // namespace fg
