/*
 * Collects the triangles of the scene's static colliders, turns them into one Detour mesh and
 * answers point queries on it. On scene load, or at the first ensureReady() after it,
 * makeForScene() hashes the ground and looks for that key in memory, then in the baked folder,
 * then in the disk folder, and builds only when all three miss. Whatever the source, use()
 * installs the data as mesh_ and query_, and a live query_ is what counts as ready. drop() undoes
 * this between scenes, while cache_ stays.
 */
#include "platform/nav/Navigation.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/scene/SceneObject.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cstring>

namespace fg {

namespace {

// Serves twice: as the node pool of the query and as the most polygons nearestReachable() can
// gather, so both limits change together.
constexpr int kQueryNodes = 4096;
// The range test comes before the shift because shifting a 32-bit value by a negative count or by
// 32 and more is undefined. A layer outside 0 to 31 is never walkable.
bool onLayers(const SceneObject& o, std::uint32_t mask)
{
    const int layer = o.layer();
    return layer >= 0 && layer <= 31 && (mask & (1u << static_cast<unsigned>(layer)));
}

// Appends the height grid to `g` as world-space vertices and two triangles per cell, after
// whatever other colliders have put there.
void addTerrain(NavGeometry& g, const TerrainCollider& terrain)
{
    const int res = terrain.clampedResolution();
    const std::vector<float> heights = terrain.effectiveHeights();
    const Transform& t = terrain.transform();
    const float cells = static_cast<float>(res - 1);
    const glm::vec3 size = terrain.size;
    auto at = [&](int x, int z) {
        // Samples lie row by row along x: with res 3, x 1 and z 2 read heights[7].
        const float h = heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(res)
            + static_cast<std::size_t>(x)];
        // Dividing by the number of cells, not samples, puts the last sample on the far edge: with
        // res 3, x 2 gives 2 / 2 of size.x.
        return t.transformPoint(glm::vec3(
            size.x * static_cast<float>(x) / cells, h * size.y, size.z * static_cast<float>(z) / cells));
    };
    // One vertex per sample, shared by the triangles of the four cells around it.
    const int base = static_cast<int>(g.vertices.size() / 3);
    for (int z = 0; z < res; ++z) {
        for (int x = 0; x < res; ++x) {
            const glm::vec3 p = at(x, z);
            g.vertices.push_back(p.x);
            g.vertices.push_back(p.y);
            g.vertices.push_back(p.z);
        }
    }
    // `base` shifts the indices past the vertices already in `g`; without it a second terrain
    // would point into the first.
    auto index = [&](int x, int z) { return base + z * res + x; };
    // Facing up means counter-clockwise seen from above in Recast's frame: (x, z+1) before (x+1, z).
    for (int z = 0; z + 1 < res; ++z) {
        for (int x = 0; x + 1 < res; ++x) {
            const int a = index(x, z);
            const int b = index(x + 1, z);
            const int c = index(x, z + 1);
            const int d = index(x + 1, z + 1);
            // The two triangles share the edge b-c. With res 3 and base 0 the first cell has a 0,
            // b 1, c 3, d 4 and gives 0 3 1 and 1 3 4.
            g.triangles.insert(g.triangles.end(), { a, c, b, b, c, d });
        }
    }
}

} // namespace

Navigation::Navigation(Engine& engine)
    : engine_(engine)
    , mesh_(nullptr, dtFreeNavMesh)
    , query_(nullptr, dtFreeNavMeshQuery)
    , filter_(std::make_unique<dtQueryFilter>())
{
    // All 16 flag bits are accepted and none excluded, so a polygon passes if it has at least one
    // flag set.
    filter_->setIncludeFlags(0xffff);
    filter_->setExcludeFlags(0);
}

Navigation::~Navigation() = default;

// The query goes first because it holds a pointer to the mesh.
void Navigation::drop()
{
    query_.reset();
    mesh_.reset();
    cellSize_ = 0.0f;
    key_ = 0;
}

// Clearing tried_ gives the next scene its own attempt at a mesh.
void Navigation::sceneUnloading()
{
    drop();
    tried_ = false;
}

void Navigation::sceneLoaded()
{
    drop();
    tried_ = false;
    // Scenes without agents (menus, most missions) need no mesh. Agents that wake later (on
    // inactive objects) count too: building then would stall a running game.
    const auto& roots = engine_.world().roots();
    const bool agents = std::any_of(roots.begin(), roots.end(),
        [](const SceneObject* root) { return root->getComponentInChildren<NavAgent>(true) != nullptr; });
    if (agents) {
        ensureReady();
    }
}

bool Navigation::ensureReady()
{
    if (!ready() && !tried_) {
        // Set before the attempt, so that a scene whose mesh fails does not repeat a costly build
        // each time an agent asks.
        tried_ = true;
        makeForScene();
    }
    return ready();
}

void Navigation::makeForScene()
{
    const NavGeometry ground = collectGround();
    if (ground.empty()) {
        return; // a menu or an empty scene: nothing to walk on, nothing to say
    }
    const std::uint64_t key = NavMeshCache::keyOf(ground, settings);
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (it->key == key) {
            // splice relinks the list node without copying the mesh and keeps `it` valid. The
            // entry used longest ago thus drifts to the back, where remember() evicts it.
            cache_.splice(cache_.begin(), cache_, it);
            if (use(cache_.front().mesh.data, cache_.front().mesh.cellSize)) {
                key_ = key;
            }
            return;
        }
    }
    // A baked mesh first, then one kept by an earlier run. A file Detour refuses (of an older
    // library, say) is passed over; the cache's own is removed, to be written again below.
    for (const NavMeshCache* folder : { &baked_, &disk_ }) {
        NavMeshCache::Entry kept;
        if (folder->load(key, kept)) {
            if (use(kept.data, kept.cellSize)) {
                key_ = key;
                remember(key, std::move(kept));
                return;
            }
            // Does nothing for the baked folder, which is read-only.
            folder->remove(key);
        }
    }
    std::string error;
    // Braced initialisers run left to right, so the build has finished before the cell size is
    // worked out. A failed build shows as empty data, with the reason in `error`.
    NavMeshCache::Entry built { buildNavMeshData(ground, settings, error), navCellSize(ground, settings) };
    ++buildCount_;
    if (built.data.empty()) {
        Log::warning("navigation mesh of " + engine_.scenes().activeSceneName() + " not built: " + error);
        return;
    }
    if (!use(built.data, built.cellSize)) {
        return;
    }
    key_ = key;
    // Storing has to come before remember(), which moves the data out of `built`.
    disk_.store(key, built);
    remember(key, std::move(built));
}

// Expects a key that is not in the list yet; makeForScene() has searched it by then. With room for
// 4 meshes, a fifth pushes out the last.
void Navigation::remember(std::uint64_t key, NavMeshCache::Entry mesh)
{
    cache_.push_front(Cached { key, std::move(mesh) });
    if (cache_.size() > kCachedMeshes) {
        cache_.pop_back();
    }
}

// Leaves key_ at 0 and the caches untouched. Setting tried_ keeps ensureReady() from starting a
// second attempt if this one fails.
bool Navigation::build()
{
    drop();
    tried_ = true;
    const NavGeometry ground = collectGround();
    std::string error;
    std::vector<unsigned char> data = buildNavMeshData(ground, settings, error);
    ++buildCount_;
    if (data.empty()) {
        Log::warning("navigation mesh not built: " + error);
        return false;
    }
    return use(data, navCellSize(ground, settings));
}

// Installs tile data as the current mesh and query. On a Detour failure it drops both, so ready()
// never reports a mesh without a query.
bool Navigation::use(const std::vector<unsigned char>& data, float cellSize)
{
    // Detour keeps (and frees) its own copy of the tile.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    if (!copy) {
        return false;
    }
    std::memcpy(copy, data.data(), data.size());
    mesh_.reset(dtAllocNavMesh());
    // DT_TILE_FREE_DATA hands the buffer to the mesh, which frees it along with the tile.
    if (!mesh_ || dtStatusFailed(mesh_->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        if (!mesh_) {
            dtFree(copy);
        }
        Log::warning("navigation mesh could not be loaded");
        drop();
        return false;
    }
    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes))) {
        Log::warning("navigation query could not be made");
        drop();
        return false;
    }
    cellSize_ = cellSize;
    return true;
}

NavGeometry Navigation::collectGround() const
{
    NavGeometry g;
    for (Component* c : engine_.world().findAll(typeOf<Collider>())) {
        const auto& collider = static_cast<const Collider&>(*c);
        // Ground must stay where it is: whatever a body or its own component moves would leave the
        // mesh out of date. The parent search for a Rigidbody comes last, after the cheaper tests.
        if (collider.trigger || collider.movesItself() || !onLayers(collider.object(), walkableLayers)
            || collider.attachedRigidbody()) {
            continue;
        }
        // Other collider types, capsules among them, match no branch and add nothing.
        if (const auto* terrain = dynamic_cast<const TerrainCollider*>(&collider)) {
            addTerrain(g, *terrain);
        } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
            if (!mesh->valid()) {
                continue;
            }
            const Transform& t = mesh->transform();
            const std::vector<glm::vec3>& v = mesh->vertices();
            const std::vector<int>& tris = mesh->triangles();
            // Stops at the last full triple, so one or two leftover indices are ignored.
            for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
                g.addTriangle(t.transformPoint(v[static_cast<std::size_t>(tris[i])]),
                    t.transformPoint(v[static_cast<std::size_t>(tris[i + 1])]),
                    t.transformPoint(v[static_cast<std::size_t>(tris[i + 2])]));
            }
        } else if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
            const Transform& t = box->transform();
            const glm::vec3 half = box->size * 0.5f;
            std::array<glm::vec3, 8> corners;
            for (int i = 0; i < 8; ++i) {
                // Bits 0, 1 and 2 of i choose the side on x, y and z: i 5 is binary 101 and gives
                // (1, -1, 1), which for a size of (2, 4, 6) is the offset (1, -2, 3).
                const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
                corners[static_cast<std::size_t>(i)] = t.transformPoint(box->center + half * sign);
            }
            g.addBox(corners);
        }
    }
    return g;
}

std::optional<glm::vec3> Navigation::nearestPoint(const glm::vec3& point, float searchRadius) const
{
    if (!query_) {
        return std::nullopt;
    }
    const float extents[3] = { searchRadius, searchRadius * 2.0f, searchRadius };
    const float p[3] = { point.x, point.y, point.z };
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success even when no polygon lies in the search box and leaves ref at 0, so
    // both are tested.
    if (dtStatusFailed(query_->findNearestPoly(p, extents, filter_.get(), &ref, nearest)) || ref == 0) {
        return std::nullopt;
    }
    return glm::vec3(nearest[0], nearest[1], nearest[2]);
}

// `ref` and `point` are written only when a candidate is found; on false they keep the caller's
// values.
bool Navigation::nearestReachable(dtPolyRef from, const glm::vec3& fromPoint, const glm::vec3& target,
    dtPolyRef& ref, glm::vec3& point) const
{
    if (!query_ || from == 0) {
        return false;
    }
    // The scratch buffer is shared by all calls on this object, so two calls must not run at the
    // same time.
    reachable_.resize(kQueryNodes);
    int count = 0;
    const float centre[3] = { fromPoint.x, fromPoint.y, fromPoint.z };
    // A circle wider than any scene: every polygon connected to the start, until the pool is full.
    query_->findPolysAroundCircle(
        from, centre, 1e7f, filter_.get(), reachable_.data(), nullptr, nullptr, &count, kQueryNodes);
    // When the flood returns nothing, the start polygon is still a place the agent can be, so it
    // becomes the one candidate.
    if (count == 0) {
        reachable_[0] = from;
        count = 1;
    }
    const float goal[3] = { target.x, target.y, target.z };
    // Squared distances are never negative, so -1 can mean that nothing has been found yet.
    float best = -1.0f;
    for (int i = 0; i < count; ++i) {
        float closest[3];
        const dtPolyRef poly = reachable_[static_cast<std::size_t>(i)];
        if (dtStatusFailed(query_->closestPointOnPoly(poly, goal, closest, nullptr))) {
            continue;
        }
        const glm::vec3 p(closest[0], closest[1], closest[2]);
        const glm::vec3 d = p - target;
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (best < 0.0f || distance < best) {
            best = distance;
            ref = poly;
            point = p;
        }
    }
    return best >= 0.0f;
}

// Can be called repeatedly: later calls return the service that the first one added.
Navigation& addNavigation(Engine& engine)
{
    if (Navigation* existing = engine.service<Navigation>()) {
        return *existing;
    }
    return engine.addService(std::make_unique<Navigation>(engine));
}

} // namespace fg
