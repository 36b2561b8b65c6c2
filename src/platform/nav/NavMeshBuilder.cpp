// Recast's build, step by step: rasterise the ground into a voxel grid, keep the floors an agent
// fits on, erode them by its radius, split them into regions, trace their outlines into
// polygons with a height detail, and hand the result to Detour as one tile.

#include "platform/nav/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace fg {

namespace {

// Grids with more cells than this get monotone regions.
constexpr long kWatershedCells = 400L * 400L;

struct FreeHeightfield {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

float positive(float v, float fallback)
{
    return std::isfinite(v) && v > 0.0f ? v : fallback;
}

} // namespace

void NavGeometry::addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
{
    // Recast takes a triangle's floor side from its winding: keep every one facing up.
    const bool flip = glm::cross(b - a, c - a).y < 0.0f;
    const int base = static_cast<int>(vertices.size() / 3);
    for (const glm::vec3& v : { a, flip ? c : b, flip ? b : c }) {
        vertices.push_back(v.x);
        vertices.push_back(v.y);
        vertices.push_back(v.z);
    }
    triangles.push_back(base);
    triangles.push_back(base + 1);
    triangles.push_back(base + 2);
}

void NavGeometry::addBox(const std::array<glm::vec3, 8>& p)
{
    // The top and the four sides; a bottom would only add a floor inside the box.
    auto quad = [this](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
        addTriangle(a, b, c);
        addTriangle(a, c, d);
    };
    quad(p[2], p[3], p[7], p[6]); // +y
    quad(p[0], p[1], p[3], p[2]); // -z
    quad(p[4], p[5], p[7], p[6]); // +z
    quad(p[0], p[4], p[6], p[2]); // -x
    quad(p[1], p[5], p[7], p[3]); // +x
    // Upright boxes are solid: nothing stands inside them. A tilted one (a ramp) only adds faces.
    const glm::vec3 up = glm::normalize(p[2] - p[0]);
    if (std::abs(up.y) > 0.95f) {
        Solid s;
        s.outline = { p[0], p[1], p[5], p[4] };
        s.bottom = p[0].y;
        s.top = p[0].y;
        for (const glm::vec3& v : p) {
            s.bottom = std::min(s.bottom, v.y);
            s.top = std::max(s.top, v.y);
        }
        solids.push_back(s);
    }
}

float navCellSize(const NavGeometry& geometry, const NavMeshSettings& settings)
{
    float bmin[3];
    float bmax[3];
    const int nv = static_cast<int>(geometry.vertices.size() / 3);
    if (nv == 0) {
        return positive(settings.cellSize, 0.3f);
    }
    rcCalcBounds(geometry.vertices.data(), nv, bmin, bmax);
    const float extent = std::max(bmax[0] - bmin[0], bmax[2] - bmin[2]);
    const int cells = std::max(settings.maxCellsPerSide, 16);
    return std::max(positive(settings.cellSize, 0.3f), extent / static_cast<float>(cells));
}

std::vector<unsigned char> buildNavMeshData(
    const NavGeometry& geometry, const NavMeshSettings& settings, std::string& error)
{
    const int nv = static_cast<int>(geometry.vertices.size() / 3);
    const int nt = static_cast<int>(geometry.triangles.size() / 3);
    if (nv == 0 || nt == 0) {
        error = "no static ground to walk on";
        return {};
    }
    rcContext ctx(false);
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = navCellSize(geometry, settings);
    cfg.ch = positive(settings.cellHeight, 0.2f);
    cfg.walkableSlopeAngle = std::clamp(settings.agentMaxSlope, 0.0f, 89.0f);
    cfg.walkableHeight = static_cast<int>(std::ceil(positive(settings.agentHeight, 1.8f) / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(std::max(settings.agentMaxClimb, 0.0f) / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(std::max(settings.agentRadius, 0.0f) / cfg.cs));
    // Long outline edges on a coarse grid too: very short ones make huge outlines that are slow
    // to cut into polygons.
    cfg.maxEdgeLen = std::max(static_cast<int>(positive(settings.edgeMaxLength, 12.0f) / cfg.cs), 12);
    cfg.maxSimplificationError = positive(settings.edgeMaxError, 1.3f);
    cfg.minRegionArea = static_cast<int>(settings.regionMinSize * settings.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(settings.regionMergeSize * settings.regionMergeSize);
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist
        = settings.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * settings.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * std::max(settings.detailSampleMaxError, 0.0f);
    rcCalcBounds(geometry.vertices.data(), nv, cfg.bmin, cfg.bmax);
    cfg.bmin[1] -= cfg.ch;
    cfg.bmax[1] += positive(settings.agentHeight, 1.8f);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // 1. Rasterise the triangles, marking those flat enough to walk on.
    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    if (!solid
        || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for the voxel grid";
        return {};
    }
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices.data(), nv,
        geometry.triangles.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), nv, geometry.triangles.data(), areas.data(), nt,
            *solid, cfg.walkableClimb)) {
        error = "rasterising the ground failed";
        return {};
    }
    // 2. Keep the floors an agent can stand on.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = "building the compact grid failed";
        return {};
    }
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        error = "eroding the walkable area failed";
        return {};
    }
    // Floors inside solid boxes (the ground under a building) are no floors.
    const float below = std::max(2.0f * cfg.ch, 0.1f);
    for (const NavGeometry::Solid& s : geometry.solids) {
        if (s.top - s.bottom <= below) {
            continue;
        }
        float verts[12];
        for (int i = 0; i < 4; ++i) {
            verts[i * 3] = s.outline[static_cast<std::size_t>(i)].x;
            verts[i * 3 + 1] = s.bottom;
            verts[i * 3 + 2] = s.outline[static_cast<std::size_t>(i)].z;
        }
        rcMarkConvexPolyArea(&ctx, verts, 4, s.bottom - cfg.ch, s.top - below, RC_NULL_AREA, *chf);
    }
    // 3. Regions, outlines, polygons and their height detail.
    // Watershed regions make the best polygons; on large grids monotone ones are built in a
    // fraction of the time (no distance field) and open ground loses little by them.
    const bool large = static_cast<long>(cfg.width) * cfg.height > kWatershedCells;
    if (large ? !rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)
              : (!rcBuildDistanceField(&ctx, *chf)
                  || !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))) {
        error = "building regions failed";
        return {};
    }
    std::unique_ptr<rcContourSet, FreeContours> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = "tracing outlines failed";
        return {};
    }
    std::unique_ptr<rcPolyMesh, FreePolyMesh> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) {
        error = "building polygons failed";
        return {};
    }
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> detail(rcAllocPolyMeshDetail());
    if (!detail
        || !rcBuildPolyMeshDetail(
            &ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        error = "building the height detail failed";
        return {};
    }
    if (mesh->npolys == 0) {
        error = "no floor is large enough for an agent";
        return {};
    }
    if (mesh->nverts >= 0xffff) {
        error = "the mesh has too many vertices for one tile";
        return {};
    }
    for (int i = 0; i < mesh->npolys; ++i) {
        mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
    }

    // 4. Detour's tile.
    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = positive(settings.agentHeight, 1.8f);
    params.walkableRadius = std::max(settings.agentRadius, 0.0f);
    params.walkableClimb = std::max(settings.agentMaxClimb, 0.0f);
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size) || !data) {
        error = "Detour refused the mesh";
        return {};
    }
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

} // namespace fg
