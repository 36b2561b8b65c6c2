#include "PictureChecks.h"
#include "platform/core/Engine.h"
#include "platform/gl/TextureImage.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "platform/window/WindowRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

// Opens a real window: run under `xvfb-run -a -s "-screen 0 1600x720x24"`. Without a display it skips.

namespace fg {
namespace {

using test::pictureShare;
using test::Rgb;

constexpr int kPassengerMissionTwo = 7;

// Grass and woods of the hills in the low evening sun, which warms the greens towards yellow.
bool hillGreen(const Rgb& p)
{
    return p.g >= p.r * 0.95f && p.g > p.b + 0.08f;
}
// The evening sky: blue-grey overhead, a pale haze in between, gold towards the horizon.
bool eveningSky(const Rgb& p)
{
    const bool blue = p.b > p.g - 0.05f && p.b > 0.45f;
    const bool haze = p.r > 0.6f && p.g > 0.6f && p.b > 0.55f && std::abs(p.r - p.b) < 0.2f;
    const bool gold = p.r > 0.75f && p.g > 0.6f && p.b > 0.35f && p.r >= p.g;
    return blue || haze || gold;
}
bool lakeBlue(const Rgb& p)
{
    return p.b > p.r + 0.08f && p.b < 0.8f && p.r < 0.55f && p.b > p.g - 0.05f;
}
bool ringCyan(const Rgb& p)
{
    return p.g > 0.6f && p.b > 0.6f && p.r < 0.45f;
}
bool flame(const Rgb& p)
{
    return p.r > 0.85f && p.g > 0.55f && p.b < 0.55f && p.r > p.b + 0.35f;
}
// Smoke: a grey darker than the hazy sky behind it.
bool smoke(const Rgb& p)
{
    return p.r < 0.5f && p.r > 0.2f && std::abs(p.r - p.b) < 0.06f && std::abs(p.g - p.b) < 0.06f;
}
// The steel cable against the sky: a dark grey, unlike the shaded green of the hills.
bool cableDark(const Rgb& p)
{
    return p.r < 0.3f && p.g < 0.3f && p.b < 0.32f && std::abs(p.r - p.g) < 0.05f
        && std::abs(p.g - p.b) < 0.06f;
}
// The resort's hotels: sunlit beige walls.
bool hotelWall(const Rgb& p)
{
    return p.r > 0.5f && p.r > p.b + 0.15f && p.g > p.b + 0.05f && p.r > p.g && p.r - p.g < 0.2f;
}
bool runwayGrey(const Rgb& p)
{
    return p.r > 0.2f && p.r < 0.7f && std::abs(p.r - p.g) < 0.08f && std::abs(p.g - p.b) < 0.1f;
}
bool arrowOrange(const Rgb& p)
{
    return p.r > 0.85f && p.g > 0.25f && p.g < 0.65f && p.b < 0.25f;
}

class Mission7Screenshot : public testing::TestWithParam<test::WindowSize> {
protected:
    // Headless frames (nothing drawn) until `reached` holds for the plane's position, then one
    // second of drawn frames so that the chase camera and the effects have settled; the last
    // frame is kept as mission7-NAME-WxH.png in the test folder.
    void shootWhen(WindowRunner& runner, const std::function<bool(const glm::vec3&)>& reached,
        const std::string& name, TextureImage& picture)
    {
        ASSERT_TRUE(test::runUntilPlaneAt(engine, reached, 60 * 400)) << "the plane never got to " << name;
        ASSERT_EQ(test::shoot(runner, "mission7", name, GetParam(), picture, 59), "");
    }

    int distanceShown()
    {
        const SceneObject* distance = engine.world().find("/Mission/Canvas/Hud/DistanceReadout/DistanceText");
        const Text* text = distance ? distance->getComponent<Text>() : nullptr;
        return text ? std::stoi(text->text) : -1;
    }

    Engine engine;
};

// Passenger mission 2 under the autopilot in the first airliner, as the chase camera sees it on a
// desktop's 16:9 and a phone's 20:9 screen: in the gap between the two wooded knolls with the ring
// ahead, under the cable car, the burning hill above the resort town with the lake beyond, and
// the lakeside runway on the final approach, far out over the lake and on short final.
TEST_P(Mission7Screenshot, KnollsCableCarFireAndLakesideApproach)
{
    ASSERT_TRUE(test::setUpAutopilotGame(engine));
    std::ostringstream out;
    std::ostringstream err;
    WindowRunner runner(engine, out, err);
    const std::string error = test::openWindow(runner, kPassengerMissionTwo, GetParam());
    if (error.rfind("no display", 0) == 0) {
        GTEST_SKIP() << error;
    }
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(test::runUntilAboard(engine)) << "the pilot never boarded";

    TextureImage knolls;
    shootWhen(
        runner, [](const glm::vec3& p) { return p.z > 3500.0f; }, "knolls", knolls);
    {
        SCOPED_TRACE("between the knolls");
        EXPECT_GT(pictureShare(knolls, 0.02, 0.3, 0.3, 0.55, hillGreen), 0.6) << "the western knoll";
        EXPECT_GT(pictureShare(knolls, 0.65, 0.88, 0.35, 0.55, hillGreen), 0.6) << "the eastern knoll";
        EXPECT_GT(pictureShare(knolls, 0.42, 0.58, 0.12, 0.3, eveningSky), 0.8) << "the sky through the gap";
        EXPECT_GT(pictureShare(knolls, 0.4, 0.6, 0.3, 0.5, ringCyan), 0.001) << "the ring in the gap";
        EXPECT_GT(pictureShare(knolls, 0.0, 0.2, 0.0, 0.12, test::isStarYellow), 0.1)
            << "the stars of the HUD";
    }

    TextureImage cable;
    shootWhen(
        runner, [](const glm::vec3& p) { return p.z > 5620.0f; }, "cable", cable);
    {
        SCOPED_TRACE("under the cable car");
        EXPECT_GT(pictureShare(cable, 0.2, 0.8, 0.2, 0.4, cableDark), 0.003) << "the cable across the sky";
        EXPECT_GT(pictureShare(cable, 0.4, 0.6, 0.3, 0.5, ringCyan), 0.001) << "the ring under it";
        EXPECT_GT(distanceShown(), 6000);
    }

    TextureImage fire;
    shootWhen(
        runner, [](const glm::vec3& p) { return p.x > 7450.0f; }, "fire", fire);
    {
        SCOPED_TRACE("the fire above the resort");
        EXPECT_GT(pictureShare(fire, 0.25, 0.6, 0.5, 0.8, flame), 0.002) << "flames in the wood";
        EXPECT_GT(pictureShare(fire, 0.2, 0.45, 0.0, 0.45, smoke), 0.05) << "the smoke column";
        EXPECT_GT(pictureShare(fire, 0.55, 0.8, 0.48, 0.54, lakeBlue), 0.3) << "the lake beyond";
        EXPECT_GT(pictureShare(fire, 0.65, 0.85, 0.45, 0.6, hotelWall), 0.01) << "the hotels on the shore";
    }

    TextureImage final;
    shootWhen(
        runner, [](const glm::vec3& p) { return p.x > 8150.0f; }, "final", final);
    {
        SCOPED_TRACE("on final over the lake");
        EXPECT_GT(pictureShare(final, 0.3, 0.7, 0.6, 1.0, lakeBlue), 0.3) << "the lake below";
        EXPECT_GT(pictureShare(final, 0.0, 0.2, 0.38, 0.55, hillGreen), 0.5) << "the hills on the left";
        EXPECT_GT(pictureShare(final, 0.3, 0.7, 0.05, 0.3, eveningSky), 0.8) << "the evening sky";
        EXPECT_LT(distanceShown(), 2500);
        EXPECT_GT(distanceShown(), 1000);
    }

    TextureImage runway;
    shootWhen(
        runner, [](const glm::vec3& p) { return p.z < 3750.0f; }, "runway", runway);
    {
        SCOPED_TRACE("short final");
        EXPECT_GT(pictureShare(runway, 0.485, 0.515, 0.43, 0.49, runwayGrey), 0.3) << "the runway ahead";
        EXPECT_GT(pictureShare(runway, 0.45, 0.55, 0.3, 0.45, arrowOrange), 0.0006) << "the goal arrow";
        EXPECT_LT(distanceShown(), 1000);
    }
}

INSTANTIATE_TEST_SUITE_P(Window, Mission7Screenshot, testing::Values(test::kDesktop, test::kPhone),
    [](const testing::TestParamInfo<test::WindowSize>& info) { return "w" + test::sizeName(info.param); });

} // namespace
} // namespace fg
