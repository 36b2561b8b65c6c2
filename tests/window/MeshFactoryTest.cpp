#include "platform/gl/MeshFactory.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace fg {
namespace {

struct PrimitiveCase {
    const char* name;
    glm::vec3 lo; ///< expected bounds of the vertices
    glm::vec3 hi;
};

void PrintTo(const PrimitiveCase& c, std::ostream* os)
{
    *os << c.name;
}

class Primitive : public ::testing::TestWithParam<PrimitiveCase> { };

// Every primitive is a closed or open surface whose triangles face the way their normals point
// (back-face culling would show holes otherwise), with indices in range and the documented size.
TEST_P(Primitive, HasOutwardTrianglesAndTheDocumentedBounds)
{
    const std::optional<MeshData> mesh = MeshFactory::primitive(GetParam().name, 16);
    ASSERT_TRUE(mesh);
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    for (std::uint32_t i : mesh->indices) {
        ASSERT_LT(i, mesh->vertices.size());
    }
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
        const MeshVertex& a = mesh->vertices[mesh->indices[t]];
        const MeshVertex& b = mesh->vertices[mesh->indices[t + 1]];
        const MeshVertex& c = mesh->vertices[mesh->indices[t + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << t / 3;
    }
    glm::vec3 lo(1e9f);
    glm::vec3 hi(-1e9f);
    for (const MeshVertex& v : mesh->vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(lo[k], GetParam().lo[k], 1e-4f) << "axis " << k;
        EXPECT_NEAR(hi[k], GetParam().hi[k], 1e-4f) << "axis " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Meshes, Primitive,
    ::testing::Values(PrimitiveCase { "box", glm::vec3(-0.5f), glm::vec3(0.5f) },
        PrimitiveCase { "sphere", glm::vec3(-0.5f), glm::vec3(0.5f) },
        PrimitiveCase { "cylinder", { -0.5f, -1.0f, -0.5f }, { 0.5f, 1.0f, 0.5f } },
        PrimitiveCase { "capsule", { -0.5f, -1.0f, -0.5f }, { 0.5f, 1.0f, 0.5f } },
        PrimitiveCase { "cone", glm::vec3(-0.5f), glm::vec3(0.5f) },
        PrimitiveCase { "plane", { -5.0f, 0.0f, -5.0f }, { 5.0f, 0.0f, 5.0f } },
        PrimitiveCase { "torus", { -0.6f, -0.6f, -0.1f }, { 0.6f, 0.6f, 0.1f } }));

struct CoarseCase {
    const char* name;
    int detail;
    float roundVolume; ///< of the shape the segments approximate
};

void PrintTo(const CoarseCase& c, std::ostream* os)
{
    *os << c.name << " at " << c.detail;
}

class CoarsePrimitive : public ::testing::TestWithParam<CoarseCase> { };

// The coarse meshes far objects are drawn with: still closed (every edge, with vertices at one
// place taken as one, is shared by two triangles running it in opposite directions, so there is
// no crack to see the sky through), each vertex normal on the side its triangles face, and an
// enclosed volume a little under the round shape's (a positive volume means outward faces).
TEST_P(CoarsePrimitive, IsClosedFacesOutAndKeepsItsSize)
{
    const CoarseCase& c = GetParam();
    const std::optional<MeshData> mesh = MeshFactory::primitive(c.name, c.detail);
    ASSERT_TRUE(mesh);
    std::vector<glm::vec3> places;
    std::vector<std::size_t> welded;
    for (const MeshVertex& v : mesh->vertices) {
        auto it = std::find_if(places.begin(), places.end(),
            [&](const glm::vec3& p) { return glm::length(p - v.position) < 1e-5f; });
        if (it == places.end()) {
            places.push_back(v.position);
            it = places.end() - 1;
        }
        welded.push_back(static_cast<std::size_t>(it - places.begin()));
    }
    std::map<std::pair<std::size_t, std::size_t>, int> edges; // directed: +1 each
    float volume = 0.0f;
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
        const std::uint32_t i[3] = { mesh->indices[t], mesh->indices[t + 1], mesh->indices[t + 2] };
        const glm::vec3 a = mesh->vertices[i[0]].position;
        const glm::vec3 b = mesh->vertices[i[1]].position;
        const glm::vec3 d = mesh->vertices[i[2]].position;
        const glm::vec3 face = glm::cross(b - a, d - a);
        for (std::uint32_t k : i) {
            EXPECT_GT(glm::dot(face, mesh->vertices[k].normal), 0.0f) << "triangle " << t / 3;
        }
        volume += glm::dot(a, glm::cross(b, d)) / 6.0f;
        for (int k = 0; k < 3; ++k) {
            ++edges[{ welded[i[k]], welded[i[(k + 1) % 3]] }];
        }
    }
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second << " used twice one way";
        const auto back = edges.find({ edge.second, edge.first });
        EXPECT_TRUE(back != edges.end() && back->second == 1)
            << "open edge " << edge.first << "-" << edge.second;
    }
    EXPECT_GT(volume, 0.55f * c.roundVolume);
    EXPECT_LT(volume, c.roundVolume);
}

constexpr float kPi = 3.14159265f;
INSTANTIATE_TEST_SUITE_P(Levels, CoarsePrimitive,
    ::testing::Values(CoarseCase { "sphere", 6, kPi / 6.0f }, CoarseCase { "sphere", 12, kPi / 6.0f },
        CoarseCase { "cylinder", 6, kPi / 2.0f }, CoarseCase { "cylinder", 12, kPi / 2.0f },
        CoarseCase { "capsule", 6, kPi / 4.0f * (1.0f + 2.0f / 3.0f) }, CoarseCase { "cone", 6, kPi / 12.0f },
        CoarseCase { "cone", 12, kPi / 12.0f }, CoarseCase { "torus", 6, 2.0f * kPi* kPi * 0.5f * 0.01f }));

TEST(MeshFactory, CoarserDetailMeansFewerTriangles)
{
    for (const char* name : { "sphere", "cylinder", "capsule", "cone", "torus" }) {
        EXPECT_TRUE(MeshFactory::isRound(name)) << name;
        const std::size_t full = MeshFactory::primitive(name, 24)->triangleCount();
        const std::size_t half = MeshFactory::primitive(name, 12)->triangleCount();
        const std::size_t least = MeshFactory::primitive(name, 6)->triangleCount();
        EXPECT_LT(half, full) << name;
        EXPECT_LT(least, half) << name;
    }
    EXPECT_FALSE(MeshFactory::isRound("box"));
    EXPECT_FALSE(MeshFactory::isRound("plane"));
    EXPECT_FALSE(MeshFactory::isRound("terrain"));
}

TEST(MeshFactory, UnknownNamesAndTerrainAreNotPrimitives)
{
    EXPECT_FALSE(MeshFactory::primitive("teapot"));
    EXPECT_FALSE(MeshFactory::primitive("terrain"));
    EXPECT_FALSE(MeshFactory::primitive(""));
}

TEST(MeshFactory, DetailIsClampedSoNoShapeDegenerates)
{
    EXPECT_EQ(MeshFactory::sphere(-5).vertices.size(), MeshFactory::sphere(4).vertices.size());
    EXPECT_EQ(MeshFactory::sphere(1000).vertices.size(), MeshFactory::sphere(64).vertices.size());
}

// A 3 x 3 field with a peak in the middle: the grid spans the size, the peak stands at size.y.
TEST(MeshFactory, TerrainSpansItsSizeFromTheCorner)
{
    const std::vector<float> heights = { 0, 0, 0, 0, 1, 0, 0, 0, 0 };
    const MeshData m = MeshFactory::terrain(heights, 3, { 100.0f, 30.0f, 50.0f });
    ASSERT_FALSE(m.vertices.empty());
    // The first 9 vertices are the grid, x fastest.
    EXPECT_EQ(m.vertices[0].position, glm::vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m.vertices[4].position, glm::vec3(50.0f, 30.0f, 25.0f));
    EXPECT_EQ(m.vertices[8].position, glm::vec3(100.0f, 0.0f, 50.0f));
    for (std::size_t t = 0; t < 8 * 3; t += 3) {
        const glm::vec3 a = m.vertices[m.indices[t]].position;
        const glm::vec3 face = glm::cross(
            m.vertices[m.indices[t + 1]].position - a, m.vertices[m.indices[t + 2]].position - a);
        EXPECT_GT(face.y, 0.0f) << "ground triangle " << t / 3 << " faces down";
    }
}

TEST(MeshFactory, TerrainGetsWallsDownToHeightZeroAtRaisedEdges)
{
    // Raised along the whole z = 0 edge only.
    const std::vector<float> heights = { 1, 1, 1, 0, 0, 0, 0, 0, 0 };
    const MeshData m = MeshFactory::terrain(heights, 3, { 10.0f, 5.0f, 10.0f });
    const std::size_t ground = 8;
    ASSERT_GT(m.triangleCount(), ground);
    bool wallFacingMinusZ = false;
    for (std::size_t t = ground * 3; t < m.indices.size(); t += 3) {
        const MeshVertex& a = m.vertices[m.indices[t]];
        wallFacingMinusZ = wallFacingMinusZ || (a.normal.z < -0.99f && a.position.z == 0.0f);
    }
    EXPECT_TRUE(wallFacingMinusZ);
}

TEST(MeshFactory, TallTerrainWallsAreCutIntoRowsAboutACellHigh)
{
    // A wall 40 high along cells 5 wide: no edge of the mesh is longer than a cell's diagonal, so
    // the fog can be worked out per vertex.
    const std::vector<float> heights = { 1, 1, 1, 1, 1, 1, 1, 1, 1 };
    const MeshData m = MeshFactory::terrain(heights, 3, { 10.0f, 40.0f, 10.0f });
    float longest = 0.0f;
    float lowest = 1.0f;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 a = m.vertices[m.indices[t + static_cast<std::size_t>(k)]].position;
            const glm::vec3 b = m.vertices[m.indices[t + static_cast<std::size_t>((k + 1) % 3)]].position;
            longest = std::max(longest, glm::length(a - b));
            lowest = std::min(lowest, a.y);
        }
    }
    EXPECT_LE(longest, std::sqrt(50.0f) + 1e-3f);
    EXPECT_EQ(lowest, 0.0f);
}

TEST(MeshFactory, TerrainRejectsSamplesThatDoNotMatchTheResolution)
{
    EXPECT_TRUE(MeshFactory::terrain({ 0, 0, 0 }, 2, glm::vec3(10.0f)).vertices.empty());
    EXPECT_TRUE(MeshFactory::terrain({}, 0, glm::vec3(10.0f)).vertices.empty());
}

TEST(MeshFactory, CoarseTerrainKeepsTheFarEdge)
{
    std::vector<float> heights(10 * 10, 0.0f);
    const MeshData coarse = MeshFactory::terrain(heights, 10, { 90.0f, 1.0f, 90.0f }, 4);
    float maxX = 0.0f;
    std::size_t grid = 0;
    for (const MeshVertex& v : coarse.vertices) {
        maxX = std::max(maxX, v.position.x);
        grid += v.normal.y > 0.5f ? 1 : 0;
    }
    EXPECT_FLOAT_EQ(maxX, 90.0f);
    EXPECT_EQ(grid, 4u * 4u); // samples 0, 4, 8 and the last, 9
}

// A 9 x 9 field of rolling heights, split at sample 4 both ways.
std::vector<float> rollingField()
{
    std::vector<float> heights(81);
    for (int z = 0; z < 9; ++z) {
        for (int x = 0; x < 9; ++x) {
            heights[static_cast<std::size_t>(z * 9 + x)]
                = 0.5f + 0.4f * std::sin(0.9f * x) * std::cos(0.7f * z);
        }
    }
    return heights;
}

TEST(MeshFactory, TerrainPatchesAtOneStepMeetOnTheSameVertices)
{
    const std::vector<float> heights = rollingField();
    const glm::vec3 size(80.0f, 20.0f, 80.0f);
    const MeshData left = MeshFactory::terrainPatch(heights, 9, size, 1, { 0, 0 }, { 4, 8 }, 0.0f);
    const MeshData right = MeshFactory::terrainPatch(heights, 9, size, 1, { 4, 0 }, { 8, 8 }, 0.0f);
    const MeshData whole = MeshFactory::terrain(heights, 9, size);
    // Every ground vertex on the shared line x = 40 is in both, with the same normal and colour.
    int shared = 0;
    for (const MeshVertex& a : left.vertices) {
        if (a.position.x != 40.0f || a.normal.y < 0.2f) {
            continue;
        }
        const auto same = [&](const MeshVertex& b) {
            return b.position == a.position && b.normal == a.normal && b.color == a.color;
        };
        EXPECT_TRUE(std::any_of(right.vertices.begin(), right.vertices.end(), same)) << a.position.z;
        EXPECT_TRUE(std::any_of(whole.vertices.begin(), whole.vertices.end(), same)) << a.position.z;
        ++shared;
    }
    EXPECT_GE(shared, 9);
    // The two halves hold the whole ground's triangles between them.
    const auto ground = [](const MeshData& m) {
        std::size_t n = 0;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            n += m.vertices[m.indices[t]].normal.y > 0.2f && m.vertices[m.indices[t]].position.y > 0.0f ? 1
                                                                                                        : 0;
        }
        return n;
    };
    EXPECT_EQ(ground(left) + ground(right), ground(whole));
}

TEST(MeshFactory, InnerPatchEdgesGetSkirtsOuterEdgesWalls)
{
    const std::vector<float> heights = rollingField();
    const glm::vec3 size(80.0f, 20.0f, 80.0f);
    const float depth = 3.0f;
    const MeshData patch = MeshFactory::terrainPatch(heights, 9, size, 2, { 4, 0 }, { 8, 4 }, depth);
    const MeshData bare = MeshFactory::terrainPatch(heights, 9, size, 2, { 4, 0 }, { 8, 4 }, 0.0f);
    ASSERT_GT(patch.triangleCount(), bare.triangleCount());
    // The skirt on the inner edge x = 40 hangs `depth` under each of its ground vertices and
    // faces -x, out of the patch; the outer edge z = 0 still has its wall down to height 0.
    bool skirtBottom = false;
    bool outerWallFoot = false;
    for (std::size_t t = 0; t < patch.indices.size(); t += 3) {
        const glm::vec3 a = patch.vertices[patch.indices[t]].position;
        const glm::vec3 b = patch.vertices[patch.indices[t + 1]].position;
        const glm::vec3 c = patch.vertices[patch.indices[t + 2]].position;
        const glm::vec3 face = glm::cross(b - a, c - a);
        if (a.x == 40.0f && b.x == 40.0f && c.x == 40.0f) {
            EXPECT_LT(face.x, 0.0f) << "skirt triangle " << t / 3 << " faces into the patch";
        }
        for (const glm::vec3& p : { a, b, c }) {
            if (p.x == 40.0f && p.z == 20.0f) {
                const float ground = heights[2 * 9 + 4] * size.y;
                skirtBottom = skirtBottom || std::abs(p.y - (ground - depth)) < 1e-4f;
            }
            outerWallFoot = outerWallFoot || (p.z == 0.0f && p.y == 0.0f);
        }
    }
    EXPECT_TRUE(skirtBottom);
    EXPECT_TRUE(outerWallFoot);
}

TEST(MeshFactory, TerrainErrorIsHowFarACoarserStepStraysFromTheGround)
{
    // Flat or a plane sloping one way: a coarser step draws the same ground.
    std::vector<float> flat(81, 0.3f);
    std::vector<float> slope(81);
    for (int z = 0; z < 9; ++z) {
        for (int x = 0; x < 9; ++x) {
            slope[static_cast<std::size_t>(z * 9 + x)] = 0.1f * static_cast<float>(x);
        }
    }
    const glm::vec3 size(80.0f, 10.0f, 80.0f);
    EXPECT_NEAR(MeshFactory::terrainError(flat, 9, size, 4, { 0, 0 }, { 8, 8 }), 0.0f, 1e-5f);
    EXPECT_NEAR(MeshFactory::terrainError(slope, 9, size, 4, { 0, 0 }, { 8, 8 }), 0.0f, 1e-4f);
    // One sample raised by 0.5 between kept ones strays 0.5 x 10 m at step 2; at step 1 nothing.
    std::vector<float> bump(81, 0.0f);
    bump[static_cast<std::size_t>(3 * 9 + 3)] = 0.5f;
    EXPECT_NEAR(MeshFactory::terrainError(bump, 9, size, 2, { 0, 0 }, { 8, 8 }), 5.0f, 1e-4f);
    EXPECT_EQ(MeshFactory::terrainError(bump, 9, size, 1, { 0, 0 }, { 8, 8 }), 0.0f);
    // A patch away from the bump does not see it.
    EXPECT_NEAR(MeshFactory::terrainError(bump, 9, size, 2, { 4, 4 }, { 8, 8 }), 0.0f, 1e-5f);
}

TEST(MeshFactory, TerrainColourGoesFromSandToSnowAndRockOnSteepSlopes)
{
    const glm::vec3 sand = MeshFactory::terrainColor(0.0f, 0.0f);
    const glm::vec3 grass = MeshFactory::terrainColor(0.2f, 0.0f);
    const glm::vec3 snow = MeshFactory::terrainColor(1.0f, 0.0f);
    const glm::vec3 cliff = MeshFactory::terrainColor(0.2f, 0.9f);
    EXPECT_GT(sand.x, sand.z); // warm sand
    EXPECT_GT(grass.y, grass.x); // green
    EXPECT_GT(snow.x + snow.y + snow.z, 2.7f); // near white
    EXPECT_LT(cliff.y - cliff.x, grass.y - grass.x); // rock is not green
}

} // namespace
} // namespace fg
