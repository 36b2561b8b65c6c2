#include "PictureChecks.h"
#include "aircraft/AirPlaneManger_Script.h"
#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/gl/TextureImage.h"
#include "platform/reflect/TypeRegistry.h"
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

using test::isBlack;
using test::isBlueBody;
using test::isRedBody;
using test::isSky;
using test::isYellowBody;
using test::pictureShare;

constexpr int kAirShow = 91;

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

    Engine engine;
};

// The opening shot in letterbox, then the red plane behind the chase camera, then the plane
// button hands over to the yellow plane and the blue one, each seen from behind.
TEST_P(AirShowScreenshot, OpeningShotThenEachPlaneInTurn)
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
    EXPECT_GT(pictureShare(opening, 0.0, 1.0, 0.15, 0.4, isSky), 0.3);

    const TextureImage red = shoot(runner, 6.0, "red");
    EXPECT_LT(pictureShare(red, 0.0, 1.0, 0.0, 0.05, isBlack), 0.2) << "the letterbox is gone";
    EXPECT_GT(pictureShare(red, 0.3, 0.7, 0.3, 0.8, isRedBody), 0.01);

    auto* show = engine.world().findFirst<AirPlaneManger_Script>();
    ASSERT_NE(show, nullptr);
    show->Aeroplane_Selection();
    const TextureImage yellow = shoot(runner, 3.0, "yellow");
    EXPECT_GT(pictureShare(yellow, 0.3, 0.7, 0.3, 0.8, isYellowBody), 0.01);

    show->Aeroplane_Selection();
    const TextureImage blue = shoot(runner, 3.0, "blue");
    EXPECT_GT(pictureShare(blue, 0.3, 0.7, 0.3, 0.8, isBlueBody), 0.01);
}

// A desktop window and a phone held sideways.
INSTANTIATE_TEST_SUITE_P(Window, AirShowScreenshot, ::testing::Values(test::kDesktop, test::kPhone),
    [](const ::testing::TestParamInfo<WindowSize>& info) { return "w" + test::sizeName(info.param); });

} // namespace
} // namespace fg
