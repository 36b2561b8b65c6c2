#include "PictureChecks.h"
#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/gl/TextureImage.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Screenshot.h"
#include "platform/window/WindowRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

// Opens a real window: run under `xvfb-run -a -s "-screen 0 1600x720x24"`. Without a display it skips.

namespace fg {
namespace {

using test::isBlack;
using test::isBlueBody;
using test::isRedBody;
using test::isSky;
using test::isYellowBody;
using test::pictureShare;

constexpr int kAirShow = 17;

using test::WindowSize;

class AirShowScreenshot : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override
    {
        registerAllTypes(TypeRegistry::global());
        installServices(engine, true);
        engine.scenes().setContentRoot(FG_CONTENT_DIR);
        ASSERT_FALSE(engine.scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json"));
    }

    // Runs `seconds` of frames and keeps the last one as NAME-WxH.png in the test folder.
    TextureImage shoot(WindowRunner& runner, double seconds, const std::string& name)
    {
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 1; i < frames; ++i) {
            EXPECT_TRUE(runner.step(1.0f / 60.0f));
        }
        TextureImage picture;
        EXPECT_TRUE(runner.step(1.0f / 60.0f, &picture));
        const std::filesystem::path file = std::filesystem::path(testing::TempDir())
            / ("airshow-" + name + "-" + test::sizeName(GetParam()) + ".png");
        EXPECT_EQ(Screenshot::writePng(picture, file), "");
        return picture;
    }

    // Taps an on-screen button as a player would; false when it is not there.
    bool tap(const std::string& path)
    {
        SceneObject* object = engine.world().find(path);
        Button* button = object ? object->getComponent<Button>() : nullptr;
        return button && UiSystem::press(*button);
    }

    Engine engine;
};

// The opening shot in letterbox from the crowd line, then the ride behind the red leader; the
// plane button hands the ride to the yellow and the blue plane, and the blue plane's view button
// moves the camera out onto its left wing.
TEST_P(AirShowScreenshot, OpeningShotThenARideWithEachPlane)
{
    std::ostringstream out;
    std::ostringstream err;
    WindowRunner runner(engine, out, err);
    const std::string error = test::openWindow(runner, kAirShow, GetParam());
    if (error.rfind("no display", 0) == 0) {
        GTEST_SKIP() << error;
    }
    ASSERT_TRUE(error.empty()) << error;

    const TextureImage opening = shoot(runner, 3.0, "opening");
    EXPECT_GT(pictureShare(opening, 0.0, 1.0, 0.0, 0.05, isBlack), 0.95) << "letterbox at the top";
    EXPECT_GT(pictureShare(opening, 0.0, 1.0, 0.95, 1.0, isBlack), 0.95) << "letterbox at the bottom";
    EXPECT_GT(pictureShare(opening, 0.0, 1.0, 0.15, 0.6, isSky), 0.5) << "the sky over the display line";

    // Behind each plane in turn: the plane ridden sits in the middle of the picture.
    const TextureImage red = shoot(runner, 6.0, "red");
    EXPECT_LT(pictureShare(red, 0.0, 1.0, 0.0, 0.05, isBlack), 0.2) << "the letterbox is gone";
    EXPECT_GT(pictureShare(red, 0.35, 0.65, 0.35, 0.75, isRedBody), 0.0008);
    EXPECT_LT(pictureShare(red, 0.35, 0.65, 0.35, 0.75, isYellowBody), 0.0002);
    EXPECT_LT(pictureShare(red, 0.35, 0.65, 0.35, 0.75, isBlueBody), 0.0002);

    ASSERT_TRUE(tap("/Canvas/ShowHud/PlaneButton"));
    const TextureImage yellow = shoot(runner, 3.0, "yellow");
    EXPECT_GT(pictureShare(yellow, 0.35, 0.65, 0.35, 0.75, isYellowBody), 0.0008);

    ASSERT_TRUE(tap("/Canvas/ShowHud/PlaneButton"));
    const TextureImage blue = shoot(runner, 3.0, "blue");
    EXPECT_GT(pictureShare(blue, 0.35, 0.65, 0.35, 0.75, isBlueBody), 0.005);
    EXPECT_LT(pictureShare(blue, 0.35, 0.65, 0.35, 0.75, isYellowBody), 0.0002);

    // Out on the blue plane's left wing: its own wing fills the corner, the banked sky beyond.
    const std::string views = "/Display/Circuit/Team/Blue/Views/ViewHud/ViewButton";
    ASSERT_TRUE(tap(views)); // the back view
    ASSERT_TRUE(tap(views)); // the left wing
    const TextureImage wing = shoot(runner, 1.0, "wing");
    EXPECT_GT(pictureShare(wing, 0.0, 1.0, 0.0, 1.0, isBlueBody), 0.05);
    EXPECT_GT(pictureShare(wing, 0.0, 1.0, 0.0, 1.0, isSky), 0.1);
}

// A desktop window and a phone held sideways.
INSTANTIATE_TEST_SUITE_P(Window, AirShowScreenshot, ::testing::Values(test::kDesktop, test::kPhone),
    [](const ::testing::TestParamInfo<WindowSize>& info) { return "w" + test::sizeName(info.param); });

} // namespace
} // namespace fg
