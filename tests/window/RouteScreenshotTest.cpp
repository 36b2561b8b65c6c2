#include "PictureChecks.h"
#include "app/Autopilot.h"
#include "platform/core/Engine.h"
#include "platform/gl/TextureImage.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "platform/window/Screenshot.h"
#include "platform/window/WindowRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

// Opens a real window: run under `xvfb-run -a -s "-screen 0 1280x720x24"`. Without a display it skips.

namespace fg {
namespace {

constexpr int kMissionOne = 1;

struct Size {
    int width;
    int height;
};

// The glowing cyan of the next ring.
bool ringCyan(const test::Rgb& p)
{
    return p.g > 0.7f && p.b > 0.7f && p.r < 0.45f;
}
// The orange of the arrow over the goal.
bool arrowOrange(const test::Rgb& p)
{
    return p.r > 0.85f && p.g > 0.3f && p.g < 0.7f && p.b < 0.3f;
}
// The white digits of the distance read-out on its dark panel.
bool readoutWhite(const test::Rgb& p)
{
    return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f;
}

class RouteScreenshot : public testing::TestWithParam<Size> { };

// Mission 1 under the autopilot, as a player sees it at a desktop's 16:9 and a phone's 20:9: 25 s
// after boarding the next ring of the route glows ahead, clear of the distance read-out in the top left
// corner; at 100 s, on the approach, the swinging arrow marks the goal field.
TEST_P(RouteScreenshot, NextRingAheadAndTheArrowOverTheGoal)
{
    const Size size = GetParam();
    Engine engine;
    ASSERT_TRUE(test::setUpAutopilotGame(engine));
    std::ostringstream out;
    std::ostringstream err;
    WindowRunner runner(engine, out, err);
    const std::string error = test::openWindow(runner, kMissionOne, { size.width, size.height });
    if (error.rfind("no display", 0) == 0) {
        GTEST_SKIP() << error;
    }
    ASSERT_TRUE(error.empty()) << error;

    // The flight between the pictures runs without drawing (the same fixed frames); the last
    // frames before each picture are drawn, so that the view has caught up with the plane.
    ASSERT_TRUE(test::runUntilAboard(engine)) << "the pilot never boarded";
    const double boarded = engine.time().time();
    const auto flyTo = [&](double seconds, TextureImage& picture) {
        while (engine.time().time() < boarded + seconds - 0.1) {
            engine.runFrame(1.0f / 60.0f);
        }
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(runner.step(1.0f / 60.0f));
        }
        ASSERT_TRUE(runner.step(1.0f / 60.0f, &picture));
        ASSERT_EQ(picture.width, size.width);
    };
    const std::string tag = std::to_string(size.width) + "x" + std::to_string(size.height);

    TextureImage cruise;
    flyTo(25.0, cruise);
    const std::filesystem::path first
        = std::filesystem::path(testing::TempDir()) / ("route-25s-" + tag + ".png");
    EXPECT_EQ(Screenshot::writePng(cruise, first), "");
    {
        SCOPED_TRACE("picture: " + first.string());
        EXPECT_GT(test::pictureShare(cruise, 0.35, 0.65, 0.1, 0.45, ringCyan), 0.005);
        // The read-out's digits, and no ring under its panel.
        EXPECT_GT(test::pictureShare(cruise, 0.1, 0.21, 0.13, 0.2, readoutWhite), 0.05);
        EXPECT_LT(test::pictureShare(cruise, 0.0, 0.22, 0.12, 0.23, ringCyan), 0.001);
    }

    TextureImage approach;
    flyTo(100.0, approach);
    const std::filesystem::path second
        = std::filesystem::path(testing::TempDir()) / ("route-100s-" + tag + ".png");
    EXPECT_EQ(Screenshot::writePng(approach, second), "");
    SCOPED_TRACE("picture: " + second.string());
    EXPECT_GT(test::pictureShare(approach, 0.35, 0.65, 0.0, 0.3, arrowOrange), 0.0004);
    const SceneObject* distance = engine.world().find("/Mission/Canvas/Hud/DistanceReadout/DistanceText");
    ASSERT_NE(distance, nullptr);
    EXPECT_LT(std::stoi(distance->getComponent<Text>()->text), 400);
}

INSTANTIATE_TEST_SUITE_P(Window, RouteScreenshot, testing::Values(Size { 1280, 720 }, Size { 1600, 720 }),
    [](const testing::TestParamInfo<Size>& info) {
        return "w" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

} // namespace
} // namespace fg
