/*
 * Builds triangle meshes in CPU memory: simple solids, and patches of a height field with walls or
 * skirts round their edges. A builder first appends vertices with addVertex, then passes their
 * indices to addFacing, addUpward or addOutward, which read the stored positions to settle the
 * winding, so vertices must exist before their triangles. Shapes round the y axis go through a
 * profile and revolve, with disc closing flat ends. The whole terrain is one patch covering every
 * sample. terrainError measures the surface terrainPatch draws, so both must keep the same picks
 * and the same cell diagonal. Nothing is kept between calls.
 */
#include "platform/gl/MeshFactory.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace fg {

namespace {

constexpr float kTwoPi = glm::two_pi<float>();

// Keeps the segment count within 4 to 64, which also keeps the divisions by `detail` in revolve
// and disc away from zero.
int clampDetail(int detail)
{
    return std::clamp(detail, 4, 64);
}

// Returns the index of the new vertex. The colour stays at MeshVertex's default white; the terrain
// code overwrites it afterwards through this index.
std::uint32_t addVertex(MeshData& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv)
{
    MeshVertex v;
    v.position = p;
    v.normal = n;
    v.uv = uv;
    m.vertices.push_back(v);
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// Adds a triangle wound counter-clockwise as seen from the side its vertex normals point to, so
// that no builder has to get the order right by hand. Degenerate triangles (at poles) are dropped.
void addFacing(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    // These references stay valid to the end of the function, because m.triangle grows the index
    // list and leaves the vertices alone.
    const MeshVertex& va = m.vertices[a];
    const MeshVertex& vb = m.vertices[b];
    const MeshVertex& vc = m.vertices[c];
    // The cross product points to the side from which a, b, c run counter-clockwise, and its
    // length is twice the triangle's area.
    const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    // The squared length is compared, so the limit is a length of 1e-7, or an area of 5e-8.
    if (glm::dot(face, face) < 1e-14f) {
        return;
    }
    // Only the sign matters, so the three normals are summed without normalising. Swapping b and c
    // turns the triangle over.
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) {
        m.triangle(a, c, b);
    } else {
        m.triangle(a, b, c);
    }
}

// One point of a profile that is turned about the y axis: radius, height and the normal's
// radial and vertical parts.
struct ProfilePoint {
    float radius;
    float y;
    float normalRadial;
    float normalY;
};

// Turns the profile into a grid with one row per profile point and detail + 1 columns. The last
// column repeats the first one's positions with u = 1 instead of 0, so the texture does not run
// backwards across the closing segment. The profile needs at least two points, as v is divided by
// size - 1.
void revolve(MeshData& m, const std::vector<ProfilePoint>& profile, int detail)
{
    // Row indices are counted from here, so the surface can be added to a mesh that already has
    // vertices.
    const std::uint32_t first = static_cast<std::uint32_t>(m.vertices.size());
    const int columns = detail + 1;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        for (int j = 0; j < columns; ++j) {
            // Angle 0 lies on +z and grows towards +x, the same convention as in disc, so the rim
            // of a cap meets the side's vertices.
            const float phi = kTwoPi * static_cast<float>(j) / static_cast<float>(detail);
            const float s = std::sin(phi);
            const float c = std::cos(phi);
            const glm::vec3 n = glm::normalize(glm::vec3(p.normalRadial * s, p.normalY, p.normalRadial * c));
            addVertex(m, { p.radius * s, p.y, p.radius * c }, n,
                { static_cast<float>(j) / static_cast<float>(detail),
                    static_cast<float>(i) / static_cast<float>(profile.size() - 1) });
        }
    }
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int j = 0; j < detail; ++j) {
            // Rows are stored one after another: with detail 4 there are 5 columns, so at(1, 2) is
            // first + 7.
            const auto at = [&](std::size_t row, int col) {
                return first
                    + static_cast<std::uint32_t>(
                        row * static_cast<std::size_t>(columns) + static_cast<std::size_t>(col));
            };
            // Two triangles per grid cell. Where one row has shrunk to a point, at a pole or a
            // cone's apex, one of the two has no area and addFacing drops it.
            addFacing(m, at(i, j), at(i, j + 1), at(i + 1, j + 1));
            addFacing(m, at(i, j), at(i + 1, j + 1), at(i + 1, j));
        }
    }
}

// A flat cap with its own vertices, separate from the side's, so that the rim keeps a hard edge in
// the shading. The texture coordinates cut a circle out of the unit square.
void disc(MeshData& m, float y, float radius, bool up, int detail)
{
    const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    const std::uint32_t centre = addVertex(m, { 0.0f, y, 0.0f }, n, { 0.5f, 0.5f });
    const std::uint32_t ring = static_cast<std::uint32_t>(m.vertices.size());
    for (int j = 0; j < detail; ++j) {
        const float phi = kTwoPi * static_cast<float>(j) / static_cast<float>(detail);
        const float s = std::sin(phi);
        const float c = std::cos(phi);
        addVertex(m, { radius * s, y, radius * c }, n, { 0.5f + 0.5f * s, 0.5f + 0.5f * c });
    }
    for (int j = 0; j < detail; ++j) {
        // The modulo joins the last rim vertex to the first. No repeated vertex is needed here,
        // since the texture coordinates follow the position and agree where the circle closes.
        addFacing(m, centre, ring + static_cast<std::uint32_t>(j),
            ring + static_cast<std::uint32_t>((j + 1) % detail));
    }
}

// Quarter circles of a sphere of `radius` centred at height `centreY`, from `fromLat` to `toLat`.
void appendArc(
    std::vector<ProfilePoint>& profile, float radius, float centreY, float fromLat, float toLat, int steps)
{
    // Both ends are included, giving steps + 1 points; `steps` must be above zero. Latitude -pi/2
    // is the bottom pole, 0 the widest ring and pi/2 the top pole.
    for (int i = 0; i <= steps; ++i) {
        const float lat = fromLat + (toLat - fromLat) * static_cast<float>(i) / static_cast<float>(steps);
        profile.push_back(
            { radius * std::cos(lat), centreY + radius * std::sin(lat), std::cos(lat), std::sin(lat) });
    }
}

// A terrain triangle faces up whatever the slope, so it is wound by its own normal's y part.
void addUpward(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    // The y part of this product depends on the x and z coordinates alone, so the heights cannot
    // change the winding.
    const glm::vec3 face = glm::cross(
        m.vertices[b].position - m.vertices[a].position, m.vertices[c].position - m.vertices[a].position);
    if (face.y < 0.0f) {
        m.triangle(a, c, b);
    } else {
        m.triangle(a, b, c);
    }
}

// A wall triangle wound to face `outward` (its vertex normals may lean any way).
void addOutward(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward)
{
    const glm::vec3 face = glm::cross(
        m.vertices[b].position - m.vertices[a].position, m.vertices[c].position - m.vertices[a].position);
    // Drops the flat triangles of an outer wall whose ground edge is already at height 0.
    if (glm::dot(face, face) < 1e-14f) {
        return;
    }
    if (glm::dot(face, outward) < 0.0f) {
        m.triangle(a, c, b);
    } else {
        m.triangle(a, b, c);
    }
}

// An S-shaped ramp from 0 at edge0 to 1 at edge1, flat at both ends; the edges must differ.
// smooth(0.1, 0.5, 0.3) has t = 0.5 and gives 0.5.
float smooth(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

// Names must match exactly, including case. The ones that receive `detail` here must be the ones
// isRound lists.
std::optional<MeshData> MeshFactory::primitive(std::string_view name, int detail)
{
    if (name == "box") {
        return box();
    }
    if (name == "sphere") {
        return sphere(detail);
    }
    if (name == "cylinder") {
        return cylinder(detail);
    }
    if (name == "capsule") {
        return capsule(detail);
    }
    if (name == "cone") {
        return cone(detail);
    }
    if (name == "plane") {
        // Takes plane's own default cell count; `detail` has no effect on it.
        return plane();
    }
    if (name == "torus") {
        return torus(detail);
    }
    return std::nullopt;
}

bool MeshFactory::isRound(std::string_view name)
{
    return name == "sphere" || name == "cylinder" || name == "capsule" || name == "cone" || name == "torus";
}

// Each face has four vertices of its own, so normals do not blend across the edges: 24 vertices
// and 12 triangles.
MeshData MeshFactory::box()
{
    MeshData m;
    const glm::vec3 normals[6]
        = { { 1, 0, 0 }, { -1, 0, 0 }, { 0, 1, 0 }, { 0, -1, 0 }, { 0, 0, 1 }, { 0, 0, -1 } };
    for (const glm::vec3& n : normals) {
        // Two axes across the face with u x v = n.
        const glm::vec3 u
            = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) * n.y : glm::cross(glm::vec3(0, 1, 0), n);
        // For n = (0, 0, 1), u is (1, 0, 0) and v is (0, 1, 0). The y faces need the other choice
        // of u above, because crossing the y axis with a normal along it gives zero.
        const glm::vec3 v = glm::cross(n, u);
        const std::uint32_t base = static_cast<std::uint32_t>(m.vertices.size());
        const glm::vec2 corners[4] = { { -1, -1 }, { 1, -1 }, { 1, 1 }, { -1, 1 } };
        for (const glm::vec2& c : corners) {
            // Half the sum of the normal and two signed axes is a corner of the unit cube: on the
            // +z face, c = (-1, -1) gives (-0.5, -0.5, 0.5) with uv (0, 0).
            addVertex(m, 0.5f * (n + c.x * u + c.y * v), n, { 0.5f + 0.5f * c.x, 0.5f + 0.5f * c.y });
        }
        addFacing(m, base, base + 1, base + 2);
        addFacing(m, base, base + 2, base + 3);
    }
    return m;
}

MeshData MeshFactory::sphere(int detail)
{
    detail = clampDetail(detail);
    MeshData m;
    std::vector<ProfilePoint> profile;
    // Pole to pole is half a turn, so half the segments keep the cells about square at the
    // equator. Detail 24 gives 12 steps, hence 13 rows of 25 vertices.
    appendArc(profile, 0.5f, 0.0f, -glm::half_pi<float>(), glm::half_pi<float>(), std::max(3, detail / 2));
    revolve(m, profile, detail);
    return m;
}

MeshData MeshFactory::cylinder(int detail)
{
    detail = clampDetail(detail);
    MeshData m;
    // Two profile points with level normals make the side; the caps are added separately with
    // vertical normals.
    revolve(m, { { 0.5f, -1.0f, 1.0f, 0.0f }, { 0.5f, 1.0f, 1.0f, 0.0f } }, detail);
    disc(m, 1.0f, 0.5f, true, detail);
    disc(m, -1.0f, 0.5f, false, detail);
    return m;
}

// One profile makes the whole shape. The lower arc ends at y = -0.5 and the upper one starts at y
// = 0.5, both with radius 0.5, so the band revolve puts between these two rows is the straight
// side.
MeshData MeshFactory::capsule(int detail)
{
    detail = clampDetail(detail);
    MeshData m;
    std::vector<ProfilePoint> profile;
    const int steps = std::max(2, detail / 4);
    appendArc(profile, 0.5f, -0.5f, -glm::half_pi<float>(), 0.0f, steps);
    appendArc(profile, 0.5f, 0.5f, 0.0f, glm::half_pi<float>(), steps);
    revolve(m, profile, detail);
    return m;
}

MeshData MeshFactory::cone(int detail)
{
    detail = clampDetail(detail);
    MeshData m;
    // The side's normal leans up by the slope of a cone 1 high with radius 0.5.
    const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
    // The normal (1, 0.5) is perpendicular to the side's direction (-0.5, 1). The apex is a full
    // row of vertices at one point, each with the normal of its own column, so the shading still
    // turns round the tip.
    revolve(m, { { 0.5f, -0.5f, n.x, n.y }, { 0.0f, 0.5f, n.x, n.y } }, detail);
    disc(m, -0.5f, 0.5f, false, detail);
    return m;
}

MeshData MeshFactory::plane(int cells)
{
    // At least one cell avoids a division by zero; 256 cells limit the mesh to 257 x 257 vertices.
    cells = std::clamp(cells, 1, 256);
    MeshData m;
    const int side = cells + 1;
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(cells);
            const float v = static_cast<float>(z) / static_cast<float>(cells);
            // Maps 0..1 to -5..5: with 10 cells, x = 3 gives u = 0.3 and a position of -2, so
            // vertices lie one unit apart.
            addVertex(m, { 10.0f * u - 5.0f, 0.0f, 10.0f * v - 5.0f }, { 0, 1, 0 }, { u, v });
        }
    }
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            const auto at = [side](int cx, int cz) { return static_cast<std::uint32_t>(cz * side + cx); };
            addFacing(m, at(x, z), at(x + 1, z), at(x + 1, z + 1));
            addFacing(m, at(x, z), at(x + 1, z + 1), at(x, z + 1));
        }
    }
    return m;
}

// Sweeps a small circle along a large one. Both loops include their end value, repeating the first
// ring and the first tube vertex so that the texture closes. Detail 24 gives 48 segments around
// and 12 along the tube.
MeshData MeshFactory::torus(int detail)
{
    detail = clampDetail(detail);
    MeshData m;
    const float ringRadius = 0.5f;
    const float tubeRadius = 0.1f;
    const int around = detail * 2;
    const int tube = std::max(6, detail / 2);
    for (int i = 0; i <= around; ++i) {
        const float u = kTwoPi * static_cast<float>(i) / static_cast<float>(around);
        const glm::vec3 centre(ringRadius * std::cos(u), ringRadius * std::sin(u), 0.0f);
        for (int j = 0; j <= tube; ++j) {
            const float v = kTwoPi * static_cast<float>(j) / static_cast<float>(tube);
            // Already of unit length. At u = v = 0 it is (1, 0, 0), which puts the vertex at x =
            // 0.6 on the outer rim; half a turn of v later x is 0.4, on the edge of the hole.
            const glm::vec3 n(std::cos(v) * std::cos(u), std::cos(v) * std::sin(u), std::sin(v));
            addVertex(m, centre + tubeRadius * n, n,
                { static_cast<float>(i) / static_cast<float>(around),
                    static_cast<float>(j) / static_cast<float>(tube) });
        }
    }
    const int columns = tube + 1;
    for (int i = 0; i < around; ++i) {
        for (int j = 0; j < tube; ++j) {
            const auto at = [columns](int a, int b) { return static_cast<std::uint32_t>(a * columns + b); };
            addFacing(m, at(i, j), at(i + 1, j), at(i + 1, j + 1));
            addFacing(m, at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
    return m;
}

// Blends in layers, so the order matters: a later layer covers the earlier ones.
glm::vec3 MeshFactory::terrainColor(float heightFraction, float slope)
{
    const glm::vec3 sand(0.76f, 0.70f, 0.50f);
    const glm::vec3 lowGrass(0.33f, 0.52f, 0.20f);
    const glm::vec3 highGrass(0.24f, 0.40f, 0.17f);
    const glm::vec3 rock(0.47f, 0.43f, 0.38f);
    const glm::vec3 snow(0.94f, 0.95f, 0.97f);
    const float h = std::clamp(heightFraction, 0.0f, 1.0f);
    glm::vec3 c = glm::mix(lowGrass, highGrass, smooth(0.1f, 0.5f, h));
    c = glm::mix(sand, c, smooth(0.01f, 0.05f, h));
    // The stronger of height and slope decides, so a steep bank low down shows rock as a summit
    // does.
    c = glm::mix(c, rock, std::max(smooth(0.45f, 0.7f, h), smooth(0.25f, 0.45f, slope)));
    // Snow covers the rock only where the ground is gentle: at height 0.85 it is half snow when
    // flat and bare rock from slope 0.6 up.
    c = glm::mix(c, snow, smooth(0.8f, 0.9f, h) * (1.0f - smooth(0.4f, 0.6f, slope)));
    return c;
}

MeshData MeshFactory::terrain(
    const std::vector<float>& heights, int resolution, const glm::vec3& size, int step)
{
    // The range covers the whole field, so all four edges are outer ones with walls, and the skirt
    // depth of 0 is not used.
    return terrainPatch(heights, resolution, size, step, { 0, 0 }, { resolution - 1, resolution - 1 }, 0.0f);
}

namespace {

// Two samples per side are the least that make a cell, and callers rely on it when dividing by
// resolution - 1. The product is taken in size_t so that it does not overflow an int.
bool validField(const std::vector<float>& heights, int resolution)
{
    return resolution >= 2
        && heights.size() == static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution);
}

// The samples a patch keeps along one axis: every step-th from `from`, and `to` itself even when
// the step does not divide the span.
std::vector<int> patchPicks(int from, int to, int step)
{
    // From 0 to 10 by 4 this gives 0, 4, 8, 10, with a narrower last cell. The step must be
    // positive or the loop would not end.
    std::vector<int> picks;
    for (int i = from; i < to; i += step) {
        picks.push_back(i);
    }
    picks.push_back(to);
    return picks;
}

} // namespace

MeshData MeshFactory::terrainPatch(const std::vector<float>& heights, int resolution, const glm::vec3& size,
    int step, glm::ivec2 from, glm::ivec2 to, float skirtDepth)
{
    MeshData m;
    if (!validField(heights, resolution)) {
        return m;
    }
    // Must come after validField: with a resolution below 2 the upper limit would be under the
    // lower one, which std::clamp does not allow.
    step = std::clamp(step, 1, resolution - 1);
    from = glm::clamp(from, glm::ivec2(0), glm::ivec2(resolution - 1));
    to = glm::clamp(to, glm::ivec2(0), glm::ivec2(resolution - 1));
    // A patch needs at least one cell along both axes. The y of these pairs is the field's z.
    if (from.x >= to.x || from.y >= to.y) {
        return m;
    }
    // Positions past the field's border read the nearest border sample, which the slope
    // calculation below relies on.
    const auto sample = [&](int x, int z) {
        x = std::clamp(x, 0, resolution - 1);
        z = std::clamp(z, 0, resolution - 1);
        return heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(resolution)
            + static_cast<std::size_t>(x)];
    };
    const std::vector<int> picksX = patchPicks(from.x, to.x, step);
    const std::vector<int> picksZ = patchPicks(from.y, to.y, step);
    const float cellX = size.x / static_cast<float>(resolution - 1);
    const float cellZ = size.z / static_cast<float>(resolution - 1);
    // Normals and colours come from the whole field, so patches that meet at an edge at the same
    // step share the edge's vertices exactly.
    for (int z : picksZ) {
        for (int x : picksX) {
            const float h = sample(x, z);
            // Rise over run between the neighbours one step away. The run is shortened at the
            // border to match the clamped samples: with resolution 5 and step 2, x = 0 compares
            // samples 0 and 2 over two cells, not four.
            const float dx = (sample(x + step, z) - sample(x - step, z)) * size.y
                / (cellX * static_cast<float>(std::min(x + step, resolution - 1) - std::max(x - step, 0)));
            const float dz = (sample(x, z + step) - sample(x, z - step)) * size.y
                / (cellZ * static_cast<float>(std::min(z + step, resolution - 1) - std::max(z - step, 0)));
            const glm::vec3 n = glm::normalize(glm::vec3(-dx, 1.0f, -dz));
            // Runs 0 to 1 over the whole field rather than the patch. The position is derived from
            // it, so it does not depend on where the patch starts.
            const glm::vec2 uv(static_cast<float>(x) / static_cast<float>(resolution - 1),
                static_cast<float>(z) / static_cast<float>(resolution - 1));
            const std::uint32_t i = addVertex(m, { uv.x * size.x, h * size.y, uv.y * size.z }, n, uv);
            // 1 - n.y is 0 on flat ground and about 0.29 at 45 degrees, where rock begins to show.
            m.vertices[i].color = terrainColor(h, 1.0f - n.y);
        }
    }
    const int sideX = static_cast<int>(picksX.size());
    const int sideZ = static_cast<int>(picksZ.size());
    const auto at = [sideX](int cx, int cz) { return static_cast<std::uint32_t>(cz * sideX + cx); };
    for (int z = 0; z + 1 < sideZ; ++z) {
        for (int x = 0; x + 1 < sideX; ++x) {
            // Each cell is split from (x, z) to (x + 1, z + 1). terrainError assumes this
            // diagonal.
            addUpward(m, at(x, z), at(x + 1, z), at(x + 1, z + 1));
            addUpward(m, at(x, z), at(x + 1, z + 1), at(x, z + 1));
        }
    }
    // Walls along each edge of the patch. On the field's outer edges they reach down to height 0,
    // so that a terrain seen from beside its edge is a solid block of ground rather than a sheet
    // hanging in the air. A tall wall is cut into rows about a cell high: no edge of the mesh is
    // much longer than a cell, so the renderer can keep the fog per vertex on the whole terrain.
    // On inner edges, where another patch goes on, a skirt `skirtDepth` deep hangs under the
    // ground in the colour of its edge: where the neighbour is drawn coarser, its edge may run a
    // little above or below this one, and the skirt fills the crack between them.
    const glm::vec3 earth = terrainColor(0.6f, 1.0f) * 0.7f;
    const float rowHeight = std::max(cellX, cellZ) * static_cast<float>(step);
    // Follows `count` ground vertices from grid position (fromX, fromZ) in steps of (stepX,
    // stepZ), hanging a strip under each pair. Wall vertices are appended after the ground's, so
    // the indices from at() stay right.
    const auto wall = [&](int fromX, int fromZ, int stepX, int stepZ, int count, const glm::vec3& outward,
                          bool outer) {
        if (!outer && skirtDepth <= 0.0f) {
            return;
        }
        for (int i = 0; i + 1 < count; ++i) {
            // Copies, not references: addVertex below grows the vertex list, which may move its
            // contents.
            const MeshVertex edge[2] = { m.vertices[at(fromX + stepX * i, fromZ + stepZ * i)],
                m.vertices[at(fromX + stepX * (i + 1), fromZ + stepZ * (i + 1))] };
            const float tallest
                = outer ? std::max(std::abs(edge[0].position.y), std::abs(edge[1].position.y)) : skirtDepth;
            // Height 35 with rows of 10 gives 4 rows. The small minimum guards the division, and
            // the cap of 64 wins over the row height on very tall walls.
            const int rows
                = std::clamp(static_cast<int>(std::ceil(tallest / std::max(rowHeight, 1e-3f))), 1, 64);
            std::uint32_t above[2] = {};
            // Row 0 repeats the ground's edge, so the wall can have its own normal and colour
            // there. Triangles start at row 1, once `above` holds a finished row.
            for (int r = 0; r <= rows; ++r) {
                const float t = static_cast<float>(r) / static_cast<float>(rows);
                std::uint32_t row[2];
                for (int k = 0; k < 2; ++k) {
                    const glm::vec3 top = edge[k].position;
                    if (outer) {
                        // Falls from the ground at t = 0 to height 0 at t = 1, getting up to 20 %
                        // darker towards the foot.
                        row[k] = addVertex(m, { top.x, top.y * (1.0f - t), top.z }, outward, edge[k].uv);
                        m.vertices[row[k]].color = earth * (1.0f - 0.2f * t);
                    } else {
                        // Keeps the edge's normal, so the skirt is lit like the ground it hangs
                        // from. That normal does not tell which way the strip faces, hence the
                        // explicit `outward` for the winding.
                        row[k] = addVertex(
                            m, { top.x, top.y - skirtDepth * t, top.z }, edge[k].normal, edge[k].uv);
                        m.vertices[row[k]].color = edge[k].color;
                    }
                }
                if (r > 0) {
                    addOutward(m, above[0], above[1], row[1], outward);
                    addOutward(m, above[0], row[1], row[0], outward);
                }
                above[0] = row[0];
                above[1] = row[1];
            }
        }
    };
    // An edge counts as outer when the clamped range touches the field's border there.
    wall(0, 0, 1, 0, sideX, { 0.0f, 0.0f, -1.0f }, from.y == 0);
    wall(0, sideZ - 1, 1, 0, sideX, { 0.0f, 0.0f, 1.0f }, to.y == resolution - 1);
    wall(0, 0, 0, 1, sideZ, { -1.0f, 0.0f, 0.0f }, from.x == 0);
    wall(sideX - 1, 0, 0, 1, sideZ, { 1.0f, 0.0f, 0.0f }, to.x == resolution - 1);
    return m;
}

// Walks every sample inside each coarse cell and keeps the largest height difference. An empty
// range leaves a single pick on an axis, so no cell is visited and the result is 0.
float MeshFactory::terrainError(const std::vector<float>& heights, int resolution, const glm::vec3& size,
    int step, glm::ivec2 from, glm::ivec2 to)
{
    if (!validField(heights, resolution) || step <= 1) {
        return 0.0f;
    }
    from = glm::clamp(from, glm::ivec2(0), glm::ivec2(resolution - 1));
    to = glm::clamp(to, glm::ivec2(0), glm::ivec2(resolution - 1));
    // Needs no clamping, unlike the one in terrainPatch: the picks stay between `from` and `to`,
    // which are already inside the field.
    const auto sample = [&](int x, int z) {
        return heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(resolution)
            + static_cast<std::size_t>(x)];
    };
    const std::vector<int> picksX = patchPicks(from.x, to.x, step);
    const std::vector<int> picksZ = patchPicks(from.y, to.y, step);
    float worst = 0.0f;
    for (std::size_t j = 0; j + 1 < picksZ.size(); ++j) {
        for (std::size_t i = 0; i + 1 < picksX.size(); ++i) {
            const int x0 = picksX[i];
            const int x1 = picksX[i + 1];
            const int z0 = picksZ[j];
            const int z1 = picksZ[j + 1];
            // The coarse cell's two triangles, split along the same diagonal as the mesh.
            const float h00 = sample(x0, z0);
            const float h10 = sample(x1, z0);
            const float h01 = sample(x0, z1);
            const float h11 = sample(x1, z1);
            for (int z = z0; z <= z1; ++z) {
                for (int x = x0; x <= x1; ++x) {
                    const float u = static_cast<float>(x - x0) / static_cast<float>(x1 - x0);
                    const float v = static_cast<float>(z - z0) / static_cast<float>(z1 - z0);
                    // Height on the coarse triangle above or below the diagonal, from fractions u
                    // and v across the cell. With h11 = 1 and the other corners 0, the middle
                    // gives 0.5.
                    const float flat = u >= v ? h00 + u * (h10 - h00) + v * (h11 - h10)
                                              : h00 + v * (h01 - h00) + u * (h11 - h01);
                    worst = std::max(worst, std::abs(sample(x, z) - flat));
                }
            }
        }
    }
    // Samples are fractions of the full height, so this turns the difference into metres.
    return worst * size.y;
}

} // namespace fg
