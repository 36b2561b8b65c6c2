#include "MissionWindow.h"
#include "PictureChecks.h"
#include "platform/gl/TextureImage.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// Opens a real window: run under `xvfb-run -a -s "-screen 0 1600x720x24"`. Without a display it skips.

namespace fg {
namespace {

constexpr int kPassengerMissionOne = 6;

// The morning sky: light blue overhead, never the dusk of the small-plane missions.
bool morningSky(const test::Rgb& p)
{
    return p.b > 0.55f && p.b > p.r + 0.08f;
}
// Warm haze along the horizon, where the sun has just risen.
bool horizonHaze(const test::Rgb& p)
{
    return p.r > 0.75f && p.g > 0.65f && p.b > 0.45f && p.r >= p.b;
}
// The white airliner, lit or in its own shade.
bool airlinerWhite(const test::Rgb& p)
{
    return p.r > 0.55f && p.g > 0.55f && p.b > 0.55f && std::abs(p.r - p.b) < 0.15f;
}
bool pilotOrange(const test::Rgb& p)
{
    return p.r > 0.75f && p.g > 0.3f && p.g < 0.65f && p.b < 0.25f;
}
// The river under the morning sky.
bool riverBlue(const test::Rgb& p)
{
    return p.b > p.r + 0.12f && p.b > 0.3f && p.b < 0.85f;
}
// Ripe wheat and rapeseed among the green fields of the plain.
bool ripeField(const test::Rgb& p)
{
    return p.r > 0.45f && p.g > 0.4f && p.b < 0.4f && p.r > p.b + 0.2f;
}
bool grassGreen(const test::Rgb& p)
{
    return p.g > p.r + 0.05f && p.g > p.b + 0.1f;
}
bool runwayGrey(const test::Rgb& p)
{
    return p.r < 0.5f && std::abs(p.r - p.g) < 0.08f && std::abs(p.g - p.b) < 0.08f;
}

class Mission6Screenshot : public test::MissionWindow {
protected:
    int scene() const override { return kPassengerMissionOne; }
    bool boardsFirst() const override { return false; }
};

// Passenger mission 1 under the autopilot in the first airliner, at a desktop's 16:9 and a phone's
// 20:9. At 3 s the pilot walks up to the stairs at the parked airliner's door; at 30 s the plane
// climbs out over the city airport with the towers of the big city on the left; at 130 s it flies
// up the river plain, the river and its bridges ahead, fields on both banks; at 320 s the regional
// airport's runway lies ahead on the long final approach. The morning sky over all of them.
TEST_P(Mission6Screenshot, RiverPlainAtSunrise)
{

    TextureImage walk;
    shootAt(3.0, "walk", walk);
    {
        SCOPED_TRACE("on foot at the stairs");
        EXPECT_GT(test::pictureShare(walk, 0.4, 0.6, 0.4, 0.65, pilotOrange), 0.03);
        EXPECT_GT(test::pictureShare(walk, 0.0, 0.6, 0.2, 0.45, airlinerWhite), 0.2);
        EXPECT_GT(test::pictureShare(walk, 0.35, 0.7, 0.4, 0.55, test::isYellowBody), 0.02);
        EXPECT_GT(test::pictureShare(walk, 0.3, 0.7, 0.0, 0.08, morningSky), 0.5);
    }

    ASSERT_TRUE(test::runUntilAboard(engine)) << "the autopilot did not board";
    TextureImage climb;
    shootAt(30.0, "climb", climb);
    {
        SCOPED_TRACE("climbing out");
        EXPECT_GT(test::pictureShare(climb, 0.45, 0.55, 0.5, 0.65, airlinerWhite), 0.3);
        EXPECT_GT(test::pictureShare(climb, 0.3, 0.7, 0.0, 0.1, morningSky), 0.8);
        EXPECT_GT(test::pictureShare(climb, 0.3, 0.7, 0.36, 0.44, horizonHaze), 0.2);
        EXPECT_GT(test::pictureShare(climb, 0.0, 0.25, 0.0, 0.12, test::isStarYellow), 0.1);
        EXPECT_GT(distanceShown(), 13000);
    }

    TextureImage river;
    shootAt(130.0, "river", river);
    {
        SCOPED_TRACE("up the river plain");
        EXPECT_GT(test::pictureShare(river, 0.45, 0.55, 0.55, 0.65, airlinerWhite), 0.2);
        EXPECT_GT(test::pictureShare(river, 0.25, 1.0, 0.45, 0.65, riverBlue), 0.1);
        EXPECT_GT(test::pictureShare(river, 0.0, 1.0, 0.5, 1.0, ripeField), 0.007);
        EXPECT_GT(test::pictureShare(river, 0.0, 1.0, 0.5, 1.0, grassGreen), 0.3);
        EXPECT_GT(test::pictureShare(river, 0.3, 0.6, 0.0, 0.2, morningSky), 0.55);
    }

    TextureImage approach;
    shootAt(320.0, "approach", approach);
    {
        SCOPED_TRACE("the long final approach");
        EXPECT_GT(test::pictureShare(approach, 0.49, 0.51, 0.44, 0.47, runwayGrey), 0.3);
        EXPECT_GT(test::pictureShare(approach, 0.4, 0.6, 0.0, 0.2, morningSky), 0.55);
        const int distance = distanceShown();
        EXPECT_GT(distance, 0);
        EXPECT_LT(distance, 1500);
    }
}

INSTANTIATE_TEST_SUITE_P(Window, Mission6Screenshot, testing::Values(test::kDesktop, test::kPhone),
    [](const testing::TestParamInfo<test::WindowSize>& info) { return "w" + test::sizeName(info.param); });

} // namespace
} // namespace fg
