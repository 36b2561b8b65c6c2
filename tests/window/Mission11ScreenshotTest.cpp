#include "MissionWindow.h"
#include "PictureChecks.h"
#include "platform/gl/TextureImage.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

// Opens a real window: run under `xvfb-run -a -s "-screen 0 1600x720x24"`. Without a display it skips.

namespace fg {
namespace {

constexpr int kCargoMissionTwo = 11;

// The storm's lid of cloud: grey with hardly a tint, never the clear blue of the other missions.
bool stormSky(const test::Rgb& p)
{
    const float hi = std::max({ p.r, p.g, p.b });
    const float lo = std::min({ p.r, p.g, p.b });
    return hi - lo < 0.1f && hi > 0.25f && hi < 0.9f;
}
// The grass and the plots of the valley floor and its slopes, dulled by the storm light.
bool valleyGround(const test::Rgb& p)
{
    return p.g > p.b + 0.04f && p.g >= p.r - 0.04f && p.g > 0.12f;
}
// The river beside the flight line: dark blue-grey water.
bool river(const test::Rgb& p)
{
    return p.b > p.r + 0.04f && p.b > p.g - 0.02f && p.b > 0.12f && p.b < 0.65f;
}
// The olive-grey cargo plane from behind, against the green floor below the horizon.
bool planeBody(const test::Rgb& p)
{
    const float hi = std::max({ p.r, p.g, p.b });
    const float lo = std::min({ p.r, p.g, p.b });
    return hi - lo < 0.1f && hi < 0.55f;
}

class Mission11Screenshot : public test::MissionWindow {
protected:
    int scene() const override { return kCargoMissionTwo; }
};

// Cargo mission 2 under the autopilot in the olive cargo plane, at a desktop's 16:9 and a phone's
// 20:9, both mid-flight down the valley under the grey storm sky. At 105 s the plane heads for
// the chimney gate of the power station with the river on its left; at 150 s it has passed the
// cooling towers and the motorway viaduct stands across the valley ahead. The HUD shows the stars,
// the distance to the goal and the lever.
TEST_P(Mission11Screenshot, DownTheRiverWorksUnderTheStorm)
{
    TextureImage stacks;
    shootAt(105.0, "stacks", stacks);
    {
        SCOPED_TRACE("towards the chimney gate");
        EXPECT_GT(test::pictureShare(stacks, 0.3, 0.7, 0.02, 0.12, stormSky), 0.8);
        EXPECT_LT(test::pictureShare(stacks, 0.25, 0.7, 0.15, 0.35, test::isSky), 0.01);
        EXPECT_GT(test::pictureShare(stacks, 0.48, 0.52, 0.55, 0.63, planeBody), 0.3);
        EXPECT_GT(test::pictureShare(stacks, 0.0, 1.0, 0.6, 1.0, valleyGround), 0.3);
        EXPECT_GT(test::pictureShare(stacks, 0.0, 0.2, 0.0, 0.12, test::isStarYellow), 0.1);
        EXPECT_GT(test::pictureShare(stacks, 0.88, 1.0, 0.25, 0.75, test::isLeverHandle), 0.005);
        EXPECT_GT(distanceShown(), 7000);
    }

    TextureImage viaduct;
    shootAt(150.0, "viaduct", viaduct);
    SCOPED_TRACE("the viaduct ahead");
    EXPECT_GT(test::pictureShare(viaduct, 0.3, 0.7, 0.02, 0.12, stormSky), 0.8);
    EXPECT_GT(test::pictureShare(viaduct, 0.48, 0.52, 0.55, 0.63, planeBody), 0.3);
    EXPECT_GT(test::pictureShare(viaduct, 0.0, 0.35, 0.55, 0.9, river), 0.02);
    EXPECT_GT(test::pictureShare(viaduct, 0.0, 1.0, 0.6, 1.0, valleyGround), 0.3);
    const int left = distanceShown();
    EXPECT_GT(left, 5000);
    EXPECT_LT(left, 8000);
}

INSTANTIATE_TEST_SUITE_P(Window, Mission11Screenshot, testing::Values(test::kDesktop, test::kPhone),
    [](const testing::TestParamInfo<test::WindowSize>& info) { return "w" + test::sizeName(info.param); });

} // namespace
} // namespace fg
