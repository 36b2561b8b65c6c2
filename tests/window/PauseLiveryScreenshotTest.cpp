#include "PictureChecks.h"
#include "app/Autopilot.h"
#include "mission/GameControllerScript.h"
#include "platform/core/Engine.h"
#include "platform/gl/TextureImage.h"
#include "platform/scene/World.h"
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
constexpr int kFramesOfFlight = 300; // 5 s: climbing out over the runway

TextureImage shoot(WindowRunner& runner, const std::string& name)
{
    TextureImage picture;
    EXPECT_TRUE(runner.step(1.0f / 60.0f, &picture));
    const std::filesystem::path file
        = std::filesystem::path(testing::TempDir()) / ("mission1-" + name + ".png");
    EXPECT_EQ(Screenshot::writePng(picture, file), "");
    return picture;
}

// Mission 1 in the red plane: the pause menu sets the body material back to white, and the plane
// is as red after the resume as before the pause.
TEST(PauseLiveryScreenshot, RedPlaneStaysRedAfterAPause)
{
    Engine engine;
    ASSERT_TRUE(test::setUpAutopilotGame(engine));
    std::ostringstream out;
    std::ostringstream err;
    WindowRunner runner(engine, out, err);
    const std::string error = test::openWindow(runner, kMissionOne, test::kDesktop);
    if (error.rfind("no display", 0) == 0) {
        GTEST_SKIP() << error;
    }
    ASSERT_TRUE(error.empty()) << error;

    ASSERT_TRUE(test::runUntilAboard(engine)) << "the pilot never boarded";
    for (int i = 0; i < kFramesOfFlight; ++i) {
        ASSERT_TRUE(runner.step(1.0f / 60.0f));
    }
    const TextureImage before = shoot(runner, "before-pause");
    auto* controller = engine.world().findFirst<GameControllerScript>();
    ASSERT_NE(controller, nullptr);
    controller->pauseGame();
    ASSERT_TRUE(runner.step(1.0f / 60.0f));
    controller->pauseElements(2); // resume
    ASSERT_TRUE(runner.step(1.0f / 60.0f));
    const TextureImage after = shoot(runner, "after-pause");

    const double red = test::pictureShare(before, 0.3, 0.7, 0.3, 0.8, test::isRedBody);
    EXPECT_GT(red, 0.01) << "the plane before the pause";
    EXPECT_GT(test::pictureShare(after, 0.3, 0.7, 0.3, 0.8, test::isRedBody), 0.8 * red);
}

} // namespace
} // namespace fg
