#include "platform/window/ScreenQuad.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

void expectNear(glm::vec2 a, glm::vec2 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST(ScreenQuadTest, AQuarterTurnAnticlockwiseTurnsANeedleFromRightToUp)
{
    // A needle 10 px long pointing right from its pivot at (0, 0), screen y down.
    const auto q = ScreenQuad::rotated({ 0, -1 }, { 10, 1 }, { 0, 0 }, 90.0f);
    expectNear(q[1], { -1, -10 }); // the tip's top corner is now above the pivot
    expectNear(q[2], { 1, -10 });
    expectNear(0.5f * (q[1] + q[2]), { 0, -10 });
}

TEST(ScreenQuadTest, NegativeAnglesTurnClockwiseAndZeroKeepsTheRectangle)
{
    const auto down = ScreenQuad::rotated({ 0, -1 }, { 10, 1 }, { 0, 0 }, -90.0f);
    expectNear(0.5f * (down[1] + down[2]), { 0, 10 });
    const auto same = ScreenQuad::rotated({ 2, 3 }, { 6, 9 }, { 4, 6 }, 0.0f);
    expectNear(same[0], { 2, 3 });
    expectNear(same[2], { 6, 9 });
}

} // namespace
} // namespace fg
