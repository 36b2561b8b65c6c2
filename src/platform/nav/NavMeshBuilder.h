#pragma once

#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <vector>

namespace fg {

/// Changes whenever buildNavMeshData makes different data from the same input, so that meshes
/// kept on disk by an older build are not taken for the new one's.
inline constexpr int kNavMeshBuilderVersion = 1;

/// How a navigation mesh is built: the agents it is made for and the grid it is sampled on.
struct NavMeshSettings {
    float cellSize = 0.3f; ///< grid cell across, metres; grown for large grounds (see maxCellsPerSide)
    float cellHeight = 0.1f; ///< grid cell up, metres; agents walk up to this much above the ground
    float agentHeight = 1.8f; ///< clearance an agent needs, metres
    float agentRadius = 0.4f; ///< how far agents keep from walls and edges, metres
    float agentMaxClimb = 0.4f; ///< tallest ledge an agent steps up, metres
    float agentMaxSlope = 45.0f; ///< steepest walkable slope, degrees
    int maxCellsPerSide = 800; ///< the grid never has more cells than this along x or z
    float regionMinSize = 8.0f; ///< smaller islands are dropped, cells across
    float regionMergeSize = 20.0f; ///< smaller regions merge with neighbours, cells across
    float edgeMaxLength = 12.0f; ///< longest polygon edge, metres
    float edgeMaxError = 1.3f; ///< how far an outline may leave the true border, cells
    float detailSampleDistance = 6.0f; ///< height samples along the surface, cells apart
    float detailSampleMaxError = 1.0f; ///< how far the surface may leave the ground, cell heights
};

/// Static ground as triangles, plus the solid boxes whose insides agents can never stand in.
struct NavGeometry {
    /// An upright prism: a convex outline in x/z (counter-clockwise or clockwise) from `bottom`
    /// to `top` metres.
    struct Solid {
        std::array<glm::vec3, 4> outline {};
        float bottom = 0.0f;
        float top = 0.0f;
    };

    std::vector<float> vertices; ///< x, y, z per vertex, world metres
    std::vector<int> triangles; ///< three vertex indices per triangle
    std::vector<Solid> solids;

    void addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    /// A box from its eight world corners (index bit 0: +x, bit 1: +y, bit 2: +z of its own frame).
    void addBox(const std::array<glm::vec3, 8>& corners);
    bool empty() const { return triangles.empty(); }
};

/// The cell size the build uses for `geometry`: the settings' own, or larger so that the grid
/// stays within maxCellsPerSide.
float navCellSize(const NavGeometry& geometry, const NavMeshSettings& settings);

/// Builds Detour navigation mesh data (one tile) from `geometry`. Empty when there is nothing to
/// walk on; `error` then says why.
std::vector<unsigned char> buildNavMeshData(
    const NavGeometry& geometry, const NavMeshSettings& settings, std::string& error);

} // namespace fg
