#include "PictureChecks.h"
#include "aircraft/Cameras_Planes.h"
#include "app/Autopilot.h"
#include "platform/core/Engine.h"
#include "platform/gl/TextureImage.h"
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

using test::isRedBody;
using test::isSky;
using test::pictureShare;

constexpr int kMissionOne = 1;
constexpr int kFramesOfFlight = 300; // 5 s at 60 frames a second: climbing out over the runway
constexpr int kFramesPerView = 3;

using test::WindowSize;

class ViewsScreenshot : public ::testing::TestWithParam<WindowSize> { };

// Mission 1 climbing out in the red plane under the autopilot, seen through each of the six
// views in turn: every view shows some of the plane and the sky ahead, and the label its number.
TEST_P(ViewsScreenshot, EachOfTheSixViewsShowsThePlaneAndTheWayAhead)
{
    Engine engine;
    ASSERT_TRUE(test::setUpAutopilotGame(engine));
    std::ostringstream out;
    std::ostringstream err;
    WindowRunner runner(engine, out, err);
    const std::string error = test::openWindow(runner, kMissionOne, GetParam());
    if (error.rfind("no display", 0) == 0) {
        GTEST_SKIP() << error;
    }
    ASSERT_TRUE(error.empty()) << error;

    ASSERT_TRUE(test::runUntilAboard(engine)) << "the pilot never boarded";
    for (int i = 0; i < kFramesOfFlight; ++i) {
        ASSERT_TRUE(runner.step(1.0f / 60.0f));
    }
    auto* views = engine.world().findFirst<Cameras_Planes>();
    ASSERT_NE(views, nullptr);
    const std::string size = test::sizeName(GetParam());
    // Views 2 to 6, then the chase view, "1", again.
    for (int press = 1; press <= Cameras_Planes::kSlots; ++press) {
        const int shown = press % Cameras_Planes::kSlots + 1;
        views->Toogle_Cameras();
        for (int i = 1; i < kFramesPerView; ++i) {
            ASSERT_TRUE(runner.step(1.0f / 60.0f));
        }
        TextureImage picture;
        ASSERT_TRUE(runner.step(1.0f / 60.0f, &picture));
        const std::filesystem::path file = std::filesystem::path(testing::TempDir())
            / ("mission1-" + size + "-view" + std::to_string(shown) + ".png");
        EXPECT_EQ(Screenshot::writePng(picture, file), "");
        SCOPED_TRACE("view " + std::to_string(shown) + ", picture: " + file.string());
        ASSERT_NE(views->CameraCountTxt.get(), nullptr);
        EXPECT_EQ(views->CameraCountTxt->text, std::to_string(shown));
        EXPECT_GT(pictureShare(picture, 0.0, 1.0, 0.0, 1.0, isRedBody), 0.004);
        EXPECT_GT(pictureShare(picture, 0.0, 1.0, 0.0, 0.3, isSky), 0.3);
    }
}

// A desktop window and a phone held sideways.
INSTANTIATE_TEST_SUITE_P(Window, ViewsScreenshot, ::testing::Values(test::kDesktop, test::kPhone),
    [](const ::testing::TestParamInfo<WindowSize>& info) { return "w" + test::sizeName(info.param); });

} // namespace
} // namespace fg
