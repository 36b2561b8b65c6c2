#include "platform/gl/MeshLod.h"

#include <gtest/gtest.h>

#include <glm/trigonometric.hpp>

#include <array>
#include <cmath>
#include <limits>

namespace fg {
namespace {

struct ChoiceCase {
    float pixels; ///< screen radius
    int previous; ///< level last frame, -1: not drawn then
    int expected;
};

void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.pixels << " px after level " << c.previous;
}

class LevelChoice : public ::testing::TestWithParam<ChoiceCase> { };

TEST_P(LevelChoice, FollowsTheSizeOnScreenWithAMarginBeforeGoingFiner)
{
    EXPECT_EQ(MeshLod::choose(GetParam().pixels, GetParam().previous), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelChoice,
    ::testing::Values(
        // Newly seen: the size alone decides.
        ChoiceCase { 200.0f, -1, 0 }, ChoiceCase { 24.0f, -1, 0 }, ChoiceCase { 23.9f, -1, 1 },
        ChoiceCase { 6.0f, -1, 1 }, ChoiceCase { 5.9f, -1, 2 }, ChoiceCase { 0.0f, -1, 2 },
        // Growing: a coarser level holds until a quarter above its threshold.
        ChoiceCase { 29.0f, 1, 1 }, ChoiceCase { 30.5f, 1, 0 }, ChoiceCase { 7.0f, 2, 2 },
        ChoiceCase { 7.6f, 2, 1 }, ChoiceCase { 29.0f, 2, 1 }, ChoiceCase { 40.0f, 2, 0 },
        // Shrinking: coarser as soon as the threshold is passed.
        ChoiceCase { 23.0f, 0, 1 }, ChoiceCase { 5.0f, 0, 2 }, ChoiceCase { 5.0f, 1, 2 },
        // A level out of range last frame counts as none.
        ChoiceCase { 7.0f, 9, 1 }));

TEST(MeshLod, AnObjectHoveringAtAThresholdKeepsItsMesh)
{
    // Sizes wobbling around 24 px, as a swaying tree's would: one change, then none.
    int level = MeshLod::choose(25.0f, -1);
    EXPECT_EQ(level, 0);
    int changes = 0;
    for (int i = 0; i < 20; ++i) {
        const int next = MeshLod::choose(i % 2 == 0 ? 23.0f : 26.0f, level);
        changes += next != level ? 1 : 0;
        level = next;
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(level, 1);
}

TEST(MeshLod, ASizeThatIsNotANumberDrawsInFull)
{
    EXPECT_EQ(MeshLod::choose(std::numeric_limits<float>::quiet_NaN(), 2), 0);
    EXPECT_EQ(MeshLod::choose(std::numeric_limits<float>::infinity(), 2), 0);
}

TEST(MeshLod, EachLevelHalvesTheSegmentsDownToSix)
{
    EXPECT_EQ(MeshLod::detail(24, 0), 24);
    EXPECT_EQ(MeshLod::detail(24, 1), 12);
    EXPECT_EQ(MeshLod::detail(24, 2), 6);
    EXPECT_EQ(MeshLod::detail(12, 1), 6);
    EXPECT_EQ(MeshLod::detail(12, 2), 6);
    EXPECT_EQ(MeshLod::detail(18, 1), 9);
    EXPECT_EQ(MeshLod::detail(4, 2), 4); // never more than the full detail
    EXPECT_EQ(MeshLod::detail(24, 7), 6);
}

TEST(MeshLod, ScreenRadiusShrinksWithDistance)
{
    // 1 m at 100 m on a 720-pixel picture with a 60 degree field of view.
    const float perUnit = 360.0f / std::tan(glm::radians(30.0f));
    EXPECT_NEAR(MeshLod::screenRadius(1.0f, 100.0f, perUnit), 6.235f, 1e-3f);
    EXPECT_NEAR(MeshLod::screenRadius(1.0f, 200.0f, perUnit), 3.118f, 1e-3f);
    // From inside its bounds an object fills the view.
    EXPECT_EQ(MeshLod::choose(MeshLod::screenRadius(5.0f, 4.0f, perUnit), 2), 0);
}

struct TerrainCase {
    std::array<float, MeshLod::kLevels> errors; ///< metres
    float distance;
    int previous;
    int expected;
};

void PrintTo(const TerrainCase& c, std::ostream* os)
{
    *os << "errors " << c.errors[1] << ", " << c.errors[2] << " at " << c.distance << " m after level "
        << c.previous;
}

class TerrainLevelChoice : public ::testing::TestWithParam<TerrainCase> { };

// 100 pixels per unit: an error of 1 m shows as one pixel from 100 m.
TEST_P(TerrainLevelChoice, IsTheCoarsestWhoseErrorShowsUnderAPixel)
{
    const TerrainCase& c = GetParam();
    EXPECT_EQ(MeshLod::terrainLevel(c.errors, c.distance, 100.0f, c.previous), c.expected);
}

constexpr float kNever = std::numeric_limits<float>::infinity();
INSTANTIATE_TEST_SUITE_P(Table, TerrainLevelChoice,
    ::testing::Values(TerrainCase { { 0.0f, 0.0f, 0.0f }, 10.0f, -1, 2 }, // flat: coarsest anywhere
        TerrainCase { { 0.0f, 2.0f, 8.0f }, 100.0f, -1, 0 },
        TerrainCase { { 0.0f, 2.0f, 8.0f }, 250.0f, -1, 1 },
        TerrainCase { { 0.0f, 2.0f, 8.0f }, 900.0f, -1, 2 },
        // Too long edges for the vertex fog: the level is never used.
        TerrainCase { { 0.0f, 2.0f, kNever }, 1e6f, -1, 1 },
        TerrainCase { { 0.0f, kNever, kNever }, 1e6f, -1, 0 },
        // Coming closer: the coarser level holds until its error shows 1.25 pixels.
        TerrainCase { { 0.0f, 2.0f, 8.0f }, 180.0f, 1, 1 },
        TerrainCase { { 0.0f, 2.0f, 8.0f }, 150.0f, 1, 0 },
        TerrainCase { { 0.0f, 2.0f, 8.0f }, 700.0f, 2, 2 },
        TerrainCase { { 0.0f, 2.0f, 8.0f }, 600.0f, 2, 1 },
        // The eye within the error's reach: full detail.
        TerrainCase { { 0.0f, 2.0f, 8.0f }, 1.0f, 2, 0 }));

} // namespace
} // namespace fg
