#pragma once

#include "platform/core/EngineService.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"

#include <DetourNavMesh.h>
#include <glm/vec3.hpp>

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace fg {

class Engine;

/// The navigation service: one Detour navigation mesh of the running scene's static ground, and
/// the query its agents share.
///
/// The mesh is built when a scene with agents (active or not) has loaded, or when the first
/// agent of a scene asks for it, from the static colliders of walkable layers: terrain, mesh colliders and
/// box colliders that have no Rigidbody above them and are no triggers (upright boxes count as solid: nothing
/// stands inside them). Built meshes are kept by the key of their ground (NavMeshCache::keyOf): in memory, so
/// loading the same scene again (a restart) takes the kept mesh, and on disk when a cache folder is set, so
/// a later run does too. Before the cache folder, a read-only folder of meshes baked with the install is
/// looked in (`flightgame --bake-navmesh`), so that even a first run builds nothing. A kept mesh is the very
/// data a build would make, so agents walk the same either way. `build()` builds afresh from the world as it
/// is (scenes made in code).
class Navigation : public EngineService {
public:
    /// How many built meshes are kept for scenes loaded again.
    static constexpr std::size_t kCachedMeshes = 4;
    /// Every layer but "Water" (4).
    static constexpr std::uint32_t kDefaultWalkableLayers = 0xffffffffu & ~(1u << 4);

    explicit Navigation(Engine& engine);
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    void sceneUnloading() override;
    void sceneLoaded() override;

    NavMeshSettings settings;
    std::uint32_t walkableLayers = kDefaultWalkableLayers;

    /// Builds the mesh from the world as it is now (no cache); false when there is no ground to
    /// walk on (the reason is logged).
    bool build();
    /// The static ground of the world now, as the build sees it.
    NavGeometry collectGround() const;

    /// Makes the running scene's mesh (kept or built) unless that was tried already since the
    /// scene loaded; true when there is one.
    bool ensureReady();
    /// A mesh is there to walk on.
    bool ready() const { return query_ != nullptr; }
    dtNavMeshQuery* query() const { return query_.get(); }
    const dtQueryFilter& filter() const { return *filter_; }
    /// The cell size of the mesh in use, metres (0 without one).
    float cellSize() const { return cellSize_; }

    /// The nearest point on the mesh within `searchRadius` metres across (and twice that up and
    /// down) of `point`.
    std::optional<glm::vec3> nearestPoint(const glm::vec3& point, float searchRadius = 2.0f) const;

    /// The point of the mesh that can be walked to from polygon `from` (at `fromPoint`) nearest
    /// to `target`, and its polygon; false without a mesh or a start. The search floods the
    /// polygons connected to `from` (at most kQueryNodes of them, nearest first).
    bool nearestReachable(dtPolyRef from, const glm::vec3& fromPoint, const glm::vec3& target, dtPolyRef& ref,
        glm::vec3& point) const;

    /// The key (NavMeshCache::keyOf) of the scene's mesh in use; 0 without one or for a mesh of
    /// `build()`.
    std::uint64_t meshKey() const { return key_; }

    /// How many meshes were really built (cache hits do not count).
    int buildCount() const { return buildCount_; }

    /// Where built meshes are kept between runs (empty: nowhere, the default).
    void setCacheFolder(std::filesystem::path folder) { disk_ = NavMeshCache(std::move(folder)); }
    const NavMeshCache& diskCache() const { return disk_; }
    /// Where meshes baked with the install are read from, before the cache folder (empty: nowhere,
    /// the default). Nothing there is ever written or removed.
    void setBakedFolder(std::filesystem::path folder)
    {
        baked_ = NavMeshCache(std::move(folder), NavMeshCache::Access::ReadOnly);
    }
    const NavMeshCache& bakedMeshes() const { return baked_; }

private:
    struct Cached {
        std::uint64_t key = 0;
        NavMeshCache::Entry mesh;
    };

    void makeForScene();
    bool use(const std::vector<unsigned char>& data, float cellSize);
    void drop();
    void remember(std::uint64_t key, NavMeshCache::Entry mesh);

    Engine& engine_;
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh_;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    std::list<Cached> cache_; // most recent first
    NavMeshCache baked_;
    NavMeshCache disk_;
    float cellSize_ = 0.0f;
    std::uint64_t key_ = 0;
    int buildCount_ = 0;
    bool tried_ = false; // since the scene loaded
    mutable std::vector<dtPolyRef> reachable_; // scratch of nearestReachable
};

/// Adds the Navigation service to `engine` unless it has one.
Navigation& addNavigation(Engine& engine);

} // namespace fg
