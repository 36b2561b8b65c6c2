#include "PictureChecks.h"
#include "platform/core/Engine.h"
#include "platform/gl/TextureImage.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "platform/window/WindowRunner.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

// Opens a real window: run under `xvfb-run -a -s "-screen 0 1600x720x24"`. Without a display it skips.

namespace fg {
namespace {

constexpr int kMissionTwo = 2;

bool ringCyan(const test::Rgb& p)
{
    return p.g > 0.7f && p.b > 0.7f && p.r < 0.45f;
}
// The glow low over the sea at sunset: orange to pink, never the midday blue.
bool sunsetGlow(const test::Rgb& p)
{
    return p.r > 0.75f && p.r > p.g + 0.12f && p.g > p.b - 0.05f;
}
// The sea under the evening sky: dark blue with pale ripples.
bool sea(const test::Rgb& p)
{
    return p.b > p.r + 0.08f && p.b > 0.2f && p.r < 0.45f;
}
// The sandstone of the sea stacks, lit from the low sun or in their own shade.
bool stackRock(const test::Rgb& p)
{
    return p.r > 0.12f && p.r < 0.65f && p.r > p.b + 0.06f && p.g > p.b - 0.02f && p.r > p.g;
}
// The red stripes of the lighthouse and the red roofs of the town.
bool redPaint(const test::Rgb& p)
{
    return p.r > 0.55f && p.g < 0.4f && p.b < 0.4f;
}
// Grass and the green hills of the coast.
bool grass(const test::Rgb& p)
{
    return p.g > p.r && p.g > p.b + 0.05f;
}
bool runwayGrey(const test::Rgb& p)
{
    return p.r < 0.5f && p.r > 0.15f && std::abs(p.r - p.g) < 0.06f && std::abs(p.g - p.b) < 0.08f;
}

// A share of the picture between the fractions x0..x1 as a 16:9 window frames them: the view keeps
// its height, so a wider window shows more at the sides and everything sits nearer the middle.
double share(
    const TextureImage& image, double x0, double x1, double y0, double y1, bool (*test)(const test::Rgb&))
{
    const double narrowing = (16.0 / 9.0) / (static_cast<double>(image.width) / image.height);
    const auto across = [&](double x) { return 0.5 + (x - 0.5) * narrowing; };
    return test::pictureShare(image, across(x0), across(x1), y0, y1, test);
}

class Mission2Screenshot : public testing::TestWithParam<test::WindowSize> {
protected:
    // Headless frames (nothing drawn) until the plane's position passes `reached`, then a second
    // of drawn frames so that the chase camera has settled; the last frame is kept as
    // mission2-NAME-WxH.png in the test folder.
    TextureImage shootWhen(
        WindowRunner& runner, const std::function<bool(const glm::vec3&)>& reached, const std::string& name)
    {
        TextureImage picture;
        EXPECT_TRUE(test::runUntilPlaneAt(engine, reached, 60 * 300)) << "the plane never got to " << name;
        EXPECT_EQ(test::shoot(runner, "mission2", name, GetParam(), picture, 59), "");
        return picture;
    }

    Engine engine;
};

// Mission 2 under the autopilot in the first small plane (the red one), as the chase camera sees
// it on a desktop's 16:9 and a phone's 20:9 screen at sunset: along the cliffs past the
// lighthouse, through the ring between the sea stacks, past the harbour town, and on final for
// the field on the plateau.
TEST_P(Mission2Screenshot, LighthouseSeaStacksTownAndPlateauAtSunset)
{
    ASSERT_TRUE(test::setUpAutopilotGame(engine));
    std::ostringstream out;
    std::ostringstream err;
    WindowRunner runner(engine, out, err);
    const std::string error = test::openWindow(runner, kMissionTwo, GetParam());
    if (error.rfind("no display", 0) == 0) {
        GTEST_SKIP() << error;
    }
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(test::runUntilAboard(engine)) << "the pilot never boarded";

    const SceneObject* distance = engine.world().find("/Mission/Canvas/Hud/DistanceReadout/DistanceText");
    ASSERT_NE(distance, nullptr);
    const auto metresToGo = [&] { return std::stoi(distance->getComponent<Text>()->text); };

    // Along the cliffs towards the third ring: the sea on the left, the green clifftop on the
    // right with the red and white lighthouse, the stacks ahead, the sky glowing over the sea.
    const TextureImage lighthouse = shootWhen(
        runner, [](const glm::vec3& p) { return p.z > 2000.0f; }, "lighthouse");
    {
        SCOPED_TRACE("along the cliffs");
        EXPECT_GT(share(lighthouse, 0.45, 0.55, 0.53, 0.6, test::isRedBody), 0.01) << "the plane";
        EXPECT_GT(share(lighthouse, 0.3, 0.7, 0.3, 0.42, sunsetGlow), 0.8) << "the glow over the sea";
        EXPECT_LT(share(lighthouse, 0.3, 0.7, 0.15, 0.4, test::isSky), 0.01) << "no midday blue";
        EXPECT_GT(share(lighthouse, 0.0, 0.4, 0.5, 0.8, sea), 0.6) << "the sea";
        EXPECT_GT(share(lighthouse, 0.78, 0.84, 0.45, 0.62, redPaint), 0.02) << "the lighthouse";
        EXPECT_GT(share(lighthouse, 0.7, 1.0, 0.75, 1.0, grass), 0.6) << "the clifftop";
        EXPECT_GT(share(lighthouse, 0.0, 0.2, 0.0, 0.12, test::isStarYellow), 0.1) << "the HUD's stars";
        EXPECT_GT(metresToGo(), 5000);
    }

    // The fourth ring between the two sea stacks, which rise on both sides above the plane.
    const TextureImage stacks = shootWhen(
        runner, [](const glm::vec3& p) { return p.z > 2850.0f; }, "stacks");
    {
        SCOPED_TRACE("between the stacks");
        EXPECT_GT(share(stacks, 0.23, 0.32, 0.3, 0.7, stackRock), 0.15) << "the left stack";
        EXPECT_GT(share(stacks, 0.69, 0.77, 0.3, 0.7, stackRock), 0.15) << "the right stack";
        EXPECT_GT(share(stacks, 0.4, 0.6, 0.6, 0.75, sea), 0.8) << "open water between them";
        EXPECT_GT(share(stacks, 0.45, 0.55, 0.38, 0.54, ringCyan), 0.05) << "the ring ahead";
        EXPECT_GT(share(stacks, 0.35, 0.5, 0.3, 0.42, sunsetGlow), 0.6) << "the sunset beyond";
    }

    // Inland past the harbour: the town's red roofs beside the route, green hills, no sea.
    const TextureImage town = shootWhen(
        runner, [](const glm::vec3& p) { return p.z > 4250.0f; }, "town");
    {
        SCOPED_TRACE("past the town");
        EXPECT_GT(share(town, 0.56, 0.76, 0.53, 0.63, redPaint), 0.02) << "the roofs";
        EXPECT_GT(share(town, 0.0, 1.0, 0.65, 1.0, grass), 0.5) << "the hills";
        EXPECT_LT(share(town, 0.2, 0.8, 0.5, 0.9, sea), 0.01) << "the sea is behind";
    }

    // On final for the plateau field: its grey runway under the nose, grass all round.
    const TextureImage approach = shootWhen(
        runner, [](const glm::vec3& p) { return p.z > 7300.0f; }, "approach");
    {
        SCOPED_TRACE("on final");
        EXPECT_GT(share(approach, 0.48, 0.52, 0.45, 0.49, runwayGrey), 0.1) << "the runway";
        EXPECT_GT(share(approach, 0.0, 1.0, 0.6, 1.0, grass), 0.7) << "the plateau";
        EXPECT_GT(share(approach, 0.3, 0.7, 0.3, 0.42, sunsetGlow), 0.6) << "the evening sky";
        EXPECT_LT(metresToGo(), 1000);
    }
}

INSTANTIATE_TEST_SUITE_P(Window, Mission2Screenshot, testing::Values(test::kDesktop, test::kPhone),
    [](const testing::TestParamInfo<test::WindowSize>& info) { return "w" + test::sizeName(info.param); });

} // namespace
} // namespace fg
