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

constexpr int kCargoMissionThree = 12;

// The washed, misty morning sky over the gorge: pale, a touch of blue, no colour of its own.
bool mistySky(const test::Rgb& p)
{
    const float hi = std::max({ p.r, p.g, p.b });
    const float lo = std::min({ p.r, p.g, p.b });
    return hi > 0.6f && p.b >= p.r - 0.02f && hi - lo < 0.3f;
}
// The jungle on the gorge's walls and its floor: green above all.
bool jungle(const test::Rgb& p)
{
    return p.g > p.r + 0.03f && p.g > p.b + 0.03f;
}
// The muddy river after the rain: brown, red over green over blue.
bool brownRiver(const test::Rgb& p)
{
    return p.r > p.g + 0.03f && p.g > p.b + 0.03f && p.r < 0.75f;
}
// White water: the falling curtain of a waterfall and the spray at its foot.
bool whiteWater(const test::Rgb& p)
{
    const float lo = std::min({ p.r, p.g, p.b });
    return lo > 0.72f;
}
// The olive-grey cargo plane from behind.
bool planeBody(const test::Rgb& p)
{
    const float hi = std::max({ p.r, p.g, p.b });
    const float lo = std::min({ p.r, p.g, p.b });
    return hi - lo < 0.12f && hi < 0.75f;
}

class Mission12Screenshot : public test::MissionWindow {
protected:
    int scene() const override { return kCargoMissionThree; }
};

// Cargo mission 3 under the autopilot in the olive cargo plane, at a desktop's 16:9 and a phone's
// 20:9, both mid-flight up the rainforest gorge in the morning mist. At 130 s the plane flies up the
// brown river through ring 4, the railway viaduct across the gorge beyond, jungle walls either side; at
// 200 s the second waterfall falls down the eastern wall ahead on the right. The HUD shows the stars,
// the distance to the mine's strip and the lever.
TEST_P(Mission12Screenshot, UpTheGorgeInTheMorningMist)
{
    TextureImage viaduct;
    shootAt(130.0, "viaduct", viaduct);
    {
        SCOPED_TRACE("up the river towards the viaduct");
        EXPECT_GT(test::pictureShare(viaduct, 0.55, 0.8, 0.2, 0.4, mistySky), 0.4);
        EXPECT_GT(test::pictureShare(viaduct, 0.0, 1.0, 0.3, 1.0, jungle), 0.5);
        EXPECT_GT(test::pictureShare(viaduct, 0.2, 0.5, 0.7, 1.0, brownRiver), 0.2);
        EXPECT_GT(test::pictureShare(viaduct, 0.48, 0.52, 0.55, 0.63, planeBody), 0.25);
        EXPECT_GT(test::pictureShare(viaduct, 0.0, 0.2, 0.0, 0.12, test::isStarYellow), 0.1);
        EXPECT_GT(test::pictureShare(viaduct, 0.88, 1.0, 0.25, 0.75, test::isLeverHandle), 0.005);
        const int left = distanceShown();
        EXPECT_GT(left, 8000);
        EXPECT_LT(left, 9500);
    }

    TextureImage falls;
    shootAt(200.0, "waterfall", falls);
    SCOPED_TRACE("the second waterfall ahead on the right");
    EXPECT_GT(test::pictureShare(falls, 0.35, 0.6, 0.2, 0.4, mistySky), 0.35);
    EXPECT_GT(test::pictureShare(falls, 0.55, 0.8, 0.15, 0.5, whiteWater), 0.008);
    EXPECT_GT(test::pictureShare(falls, 0.0, 1.0, 0.3, 1.0, jungle), 0.5);
    EXPECT_GT(test::pictureShare(falls, 0.1, 0.45, 0.6, 1.0, brownRiver), 0.12);
    EXPECT_GT(test::pictureShare(falls, 0.48, 0.52, 0.55, 0.63, planeBody), 0.3);
    const int left = distanceShown();
    EXPECT_GT(left, 4500);
    EXPECT_LT(left, 6500);
}

INSTANTIATE_TEST_SUITE_P(Window, Mission12Screenshot, testing::Values(test::kDesktop, test::kPhone),
    [](const testing::TestParamInfo<test::WindowSize>& info) { return "w" + test::sizeName(info.param); });

} // namespace
} // namespace fg
