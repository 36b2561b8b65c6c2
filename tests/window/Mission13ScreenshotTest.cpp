#include "MissionWindow.h"
#include "PictureChecks.h"
#include "platform/gl/TextureImage.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// Opens a real window: run under `xvfb-run -a -s "-screen 0 1600x720x24"`. Without a display it skips.

namespace fg {
namespace {

constexpr int kCargoMissionFour = 13;

// The dusk sky over the island: warm, red before blue, never the clear blue of a day mission.
bool duskSky(const test::Rgb& p)
{
    return p.r > p.b + 0.05f && p.r > 0.3f;
}
// The glowing lava: a bright orange, far more red than blue.
bool lava(const test::Rgb& p)
{
    return p.r > 0.75f && p.g > 0.2f && p.g < 0.75f && p.b < 0.3f;
}
// The old lava and the ash of the volcano's western side: near black.
bool blackRock(const test::Rgb& p)
{
    return std::max({ p.r, p.g, p.b }) < 0.2f;
}
// The grass of the island's northern slopes, green before red and blue.
bool greenSlope(const test::Rgb& p)
{
    return p.g > p.r + 0.02f && p.g > p.b + 0.02f && p.g > 0.15f;
}
// The sea off the coast: grey-blue, blue before red.
bool sea(const test::Rgb& p)
{
    return p.b > p.r + 0.02f && p.b > p.g - 0.02f && p.b > 0.15f && p.b < 0.7f;
}
// The olive-grey freighter seen from behind.
bool planeBody(const test::Rgb& p)
{
    const float hi = std::max({ p.r, p.g, p.b });
    const float lo = std::min({ p.r, p.g, p.b });
    return hi - lo < 0.16f && hi < 0.75f && hi > 0.15f;
}

class Mission13Screenshot : public test::MissionWindow {
protected:
    int scene() const override { return kCargoMissionFour; }
};

// Cargo mission 4 under the autopilot in the olive cargo plane, at a desktop's 16:9 and a phone's
// 20:9. At 60 s the plane climbs over the black lava field towards the third ring between the two
// lava-rock spires, the smoking volcano on the right with its lava glowing down the flank under
// the dusk sky. At 330 s it has rounded the volcano and flies east over the green northern slopes
// to the camp, the sea on the left. The HUD shows the stars, the distance to the goal and the lever.
TEST_P(Mission13Screenshot, RoundTheEruptingVolcanoAtDusk)
{
    TextureImage spires;
    shootAt(60.0, "spires", spires);
    {
        SCOPED_TRACE("over the lava field towards the spires");
        EXPECT_GT(test::pictureShare(spires, 0.3, 0.7, 0.15, 0.3, duskSky), 0.8);
        EXPECT_LT(test::pictureShare(spires, 0.3, 0.7, 0.15, 0.35, test::isSky), 0.01);
        EXPECT_GT(test::pictureShare(spires, 0.7, 1.0, 0.2, 0.45, lava), 0.01);
        EXPECT_GT(test::pictureShare(spires, 0.35, 0.9, 0.42, 0.6, blackRock), 0.15);
        EXPECT_GT(test::pictureShare(spires, 0.48, 0.52, 0.55, 0.63, planeBody), 0.3);
        EXPECT_GT(test::pictureShare(spires, 0.0, 0.2, 0.0, 0.12, test::isStarYellow), 0.1);
        EXPECT_GT(test::pictureShare(spires, 0.88, 1.0, 0.25, 0.75, test::isLeverHandle), 0.005);
        EXPECT_GT(distanceShown(), 6000);
    }

    TextureImage north;
    shootAt(330.0, "north", north);
    SCOPED_TRACE("over the northern slopes to the camp");
    EXPECT_GT(test::pictureShare(north, 0.3, 0.7, 0.05, 0.3, duskSky), 0.8);
    EXPECT_GT(test::pictureShare(north, 0.48, 0.52, 0.55, 0.63, planeBody), 0.3);
    EXPECT_GT(test::pictureShare(north, 0.0, 0.3, 0.48, 0.6, sea), 0.3);
    EXPECT_GT(test::pictureShare(north, 0.3, 1.0, 0.65, 1.0, greenSlope), 0.3);
    const int left = distanceShown();
    EXPECT_GT(left, 1500);
    EXPECT_LT(left, 4500);
}

INSTANTIATE_TEST_SUITE_P(Window, Mission13Screenshot, testing::Values(test::kDesktop, test::kPhone),
    [](const testing::TestParamInfo<test::WindowSize>& info) { return "w" + test::sizeName(info.param); });

} // namespace
} // namespace fg
