#include "MissionWindow.h"
#include "PictureChecks.h"
#include "platform/gl/TextureImage.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

// Opens a real window: run under `xvfb-run -a -s "-screen 0 1600x720x24"`. Without a display it skips.

namespace fg {
namespace {

constexpr int kMissionFive = 5;

// Sunlit snow, white with the faint blue of a clear sky in it.
bool snow(const test::Rgb& p)
{
    return p.r > 0.62f && p.g > 0.66f && p.b > 0.7f && p.b + 0.02f >= p.r;
}
// The winter sky: a clear blue, deep overhead and pale at the horizon.
bool winterSky(const test::Rgb& p)
{
    return p.b > 0.55f && p.b > p.r + 0.08f && p.g > p.r;
}
// Bare rock and the dark pines on the slopes.
bool darkGround(const test::Rgb& p)
{
    return p.r < 0.45f && p.g < 0.5f && p.b < 0.55f;
}
bool ringCyan(const test::Rgb& p)
{
    return p.g > 0.7f && p.b > 0.7f && p.r < 0.45f;
}
bool runwayGrey(const test::Rgb& p)
{
    return p.r < 0.55f && p.r > 0.15f && std::abs(p.r - p.g) < 0.08f && std::abs(p.g - p.b) < 0.1f;
}

class Mission5Screenshot : public test::MissionWindow {
protected:
    int scene() const override { return kMissionFive; }
};

// Mission 5 under the autopilot in the red plane, at a desktop's 16:9 and a phone's 20:9. At 88 s
// the plane flies low over the frozen lake towards the ring under the cable car; at 170 s it
// climbs between the rock needles towards the pass; at 248 s the high airstrip lies ahead.
TEST_P(Mission5Screenshot, LakeCableCarPassAndApproachOnAWinterMorning)
{

    TextureImage lake;
    shootAt(84.0, "lake", lake);
    {
        SCOPED_TRACE("over the frozen lake");
        EXPECT_GT(test::pictureShare(lake, 0.4, 0.6, 0.5, 0.62, test::isRedBody), 0.01);
        EXPECT_GT(test::pictureShare(lake, 0.0, 1.0, 0.0, 0.3, winterSky), 0.1);
        EXPECT_GT(test::pictureShare(lake, 0.0, 1.0, 0.3, 0.5, snow), 0.2);
        EXPECT_GT(test::pictureShare(lake, 0.4, 0.6, 0.3, 0.55, ringCyan), 0.0005);
        EXPECT_GT(test::pictureShare(lake, 0.0, 0.2, 0.0, 0.12, test::isStarYellow), 0.1);
        EXPECT_GT(distanceShown(), 6000);
    }

    TextureImage pass;
    shootAt(170.0, "pass", pass);
    {
        SCOPED_TRACE("the climb to the pass");
        EXPECT_GT(test::pictureShare(pass, 0.4, 0.6, 0.5, 0.62, test::isRedBody), 0.01);
        EXPECT_GT(test::pictureShare(pass, 0.0, 1.0, 0.2, 0.6, snow), 0.25);
        EXPECT_GT(test::pictureShare(pass, 0.0, 1.0, 0.2, 0.6, darkGround), 0.01);
        EXPECT_GT(test::pictureShare(pass, 0.4, 0.6, 0.3, 0.55, ringCyan), 0.0005);
    }

    TextureImage approach;
    shootAt(248.0, "approach", approach);
    SCOPED_TRACE("the approach");
    EXPECT_GT(test::pictureShare(approach, 0.48, 0.52, 0.45, 0.49, runwayGrey), 0.3);
    EXPECT_GT(test::pictureShare(approach, 0.0, 1.0, 0.4, 0.8, snow), 0.2);
    EXPECT_LT(distanceShown(), 1500);
}

INSTANTIATE_TEST_SUITE_P(Window, Mission5Screenshot, testing::Values(test::kDesktop, test::kPhone),
    [](const testing::TestParamInfo<test::WindowSize>& info) { return "w" + test::sizeName(info.param); });

} // namespace
} // namespace fg
