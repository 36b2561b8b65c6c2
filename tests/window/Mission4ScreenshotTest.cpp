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

constexpr int kMissionFour = 4;

// The dusk sky: mauve overhead, orange at the horizon; never the midday blue.
bool duskSky(const test::Rgb& p)
{
    return p.r > 0.35f && p.r + 0.05f > p.b && p.r > p.g;
}
// Sunlit and shaded red rock of the canyon walls.
bool canyonRock(const test::Rgb& p)
{
    return p.r > 0.2f && p.r > p.g + 0.08f && p.g > p.b - 0.02f;
}
// The river on the canyon floor, dark blue under the evening sky.
bool river(const test::Rgb& p)
{
    return p.b > p.r + 0.05f && p.b > 0.12f && p.b < 0.6f;
}
bool ringCyan(const test::Rgb& p)
{
    return p.g > 0.7f && p.b > 0.7f && p.r < 0.45f;
}
bool runwayGrey(const test::Rgb& p)
{
    return p.r < 0.5f && std::abs(p.r - p.g) < 0.08f && std::abs(p.g - p.b) < 0.08f;
}
// The caption of the opening shot, pale yellow on its black bar.
bool captionText(const test::Rgb& p)
{
    return p.r > 0.75f && p.g > 0.7f && p.b > 0.4f;
}

class Mission4Screenshot : public test::MissionWindow {
protected:
    int scene() const override { return kMissionFour; }
    bool boardsFirst() const override { return false; }
};

// Mission 4 under the autopilot in the red plane, at a desktop's 16:9 and a phone's 20:9. At 2.5 s
// the opening shot: black bars with the caption, no HUD, the red plane filmed from beside it. At
// 45 s the plane flies up the canyon towards the railway bridge: the plane in the middle, red rock
// walls on both sides, the dusk sky above, the river below, the next ring ahead, the HUD. At 196 s
// the airstrip lies ahead on the final approach.
TEST_P(Mission4Screenshot, OpeningShotCanyonAndApproachAtDusk)
{

    TextureImage opening;
    shootAt(2.5, "opening", opening);
    {
        SCOPED_TRACE("the opening shot");
        EXPECT_GT(test::pictureShare(opening, 0.0, 1.0, 0.0, 0.1, test::isBlack), 0.95);
        EXPECT_GT(test::pictureShare(opening, 0.0, 1.0, 0.9, 1.0, captionText), 0.01);
        EXPECT_LT(test::pictureShare(opening, 0.0, 0.25, 0.0, 0.25, test::isStarYellow), 0.001);
        EXPECT_GT(test::pictureShare(opening, 0.4, 0.7, 0.4, 0.65, test::isRedBody), 0.01);
        EXPECT_GT(test::pictureShare(opening, 0.0, 1.0, 0.15, 0.45, canyonRock), 0.3);
    }

    ASSERT_TRUE(test::runUntilAboard(engine)) << "no plane after the opening shot";
    TextureImage canyon;
    shootAt(45.0, "canyon", canyon);
    SCOPED_TRACE("up the canyon");
    EXPECT_GT(test::pictureShare(canyon, 0.4, 0.6, 0.5, 0.62, test::isRedBody), 0.01);
    EXPECT_GT(test::pictureShare(canyon, 0.4, 0.6, 0.15, 0.3, duskSky), 0.9);
    EXPECT_LT(test::pictureShare(canyon, 0.3, 0.65, 0.18, 0.4, test::isSky), 0.01);
    EXPECT_GT(test::pictureShare(canyon, 0.7, 0.9, 0.35, 0.6, canyonRock), 0.6);
    EXPECT_GT(test::pictureShare(canyon, 0.1, 0.3, 0.5, 0.7, canyonRock), 0.4);
    EXPECT_GT(test::pictureShare(canyon, 0.45, 0.55, 0.75, 0.95, river), 0.5);
    EXPECT_GT(test::pictureShare(canyon, 0.4, 0.6, 0.3, 0.55, ringCyan), 0.0005);
    EXPECT_GT(test::pictureShare(canyon, 0.0, 0.2, 0.0, 0.12, test::isStarYellow), 0.1);
    EXPECT_GT(test::pictureShare(canyon, 0.88, 1.0, 0.25, 0.75, test::isLeverHandle), 0.005);
    EXPECT_GT(distanceShown(), 5000);

    // On the final approach the airstrip lies ahead, its grey runway under the nose.
    TextureImage approach;
    shootAt(196.0, "approach", approach);
    SCOPED_TRACE("the approach");
    EXPECT_GT(test::pictureShare(approach, 0.48, 0.52, 0.45, 0.49, runwayGrey), 0.3);
    EXPECT_GT(test::pictureShare(approach, 0.3, 0.7, 0.2, 0.35, duskSky), 0.8);
    EXPECT_LT(distanceShown(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Window, Mission4Screenshot, testing::Values(test::kDesktop, test::kPhone),
    [](const testing::TestParamInfo<test::WindowSize>& info) { return "w" + test::sizeName(info.param); });

} // namespace
} // namespace fg
