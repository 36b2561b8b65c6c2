#pragma once

#include "platform/gl/MeshData.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace fg {

/// Builds the built-in meshes in CPU memory. Every primitive is centred on its origin, white, with
/// outward normals and counter-clockwise triangles seen from outside:
///   box       1 x 1 x 1
///   sphere    diameter 1
///   cylinder  diameter 1, 2 high along y
///   capsule   diameter 1, 2 high along y (hemispherical ends)
///   cone      base diameter 1 at y = -0.5, apex at y = +0.5
///   plane     10 x 10 in x and z, facing +y (one texture repeat across it)
///   torus     ring radius 0.5, tube radius 0.1, lying in the x-y plane so that its hole faces z
/// `detail` (4 to 64) is the number of segments around a round shape.
class MeshFactory {
public:
    static constexpr int kDefaultDetail = 24;

    /// A primitive by its scene-file name; nothing for a name that is not one ("terrain" is not:
    /// it needs heights, see `terrain`).
    static std::optional<MeshData> primitive(std::string_view name, int detail = kDefaultDetail);
    /// Whether the primitive of this name is made of segments (its mesh depends on `detail`).
    static bool isRound(std::string_view name);

    static MeshData box();
    static MeshData sphere(int detail = kDefaultDetail);
    static MeshData cylinder(int detail = kDefaultDetail);
    static MeshData capsule(int detail = kDefaultDetail);
    static MeshData cone(int detail = kDefaultDetail);
    static MeshData plane(int cells = 10);
    static MeshData torus(int detail = kDefaultDetail);

    /// A height field: `resolution` x `resolution` samples (0-1, index = z * resolution + x), the
    /// grid covering x 0..size.x and z 0..size.z from the origin, a sample of 1 at height size.y.
    /// Vertices are coloured by height and slope: sand at the bottom, grass, then rock on steep or
    /// high ground and snow on the tops. `step` (>= 1) keeps every step-th sample (a coarser mesh
    /// for low quality). Returns an empty mesh when the samples do not match the resolution.
    static MeshData terrain(
        const std::vector<float>& heights, int resolution, const glm::vec3& size, int step = 1);
    /// The part of the same height field from sample `from` to sample `to` (x, z; inclusive), as
    /// `terrain` draws it there (vertices, normals and colours the same, so patches at one step
    /// meet without a seam). Outer edges of the field get the walls down to 0; inner edges, with
    /// `skirtDepth` > 0, a skirt that many metres deep under the ground, which hides the cracks
    /// against a neighbour drawn at another step. Empty for an empty or invalid range.
    static MeshData terrainPatch(const std::vector<float>& heights, int resolution, const glm::vec3& size,
        int step, glm::ivec2 from, glm::ivec2 to, float skirtDepth);
    /// How far (metres, vertically) the patch drawn at `step` strays from the ground drawn at step 1.
    static float terrainError(const std::vector<float>& heights, int resolution, const glm::vec3& size,
        int step, glm::ivec2 from, glm::ivec2 to);
    /// The colour the terrain gives ground at `heightFraction` (0-1) with `slope` (0 flat to 1 vertical).
    static glm::vec3 terrainColor(float heightFraction, float slope);
};

} // namespace fg
