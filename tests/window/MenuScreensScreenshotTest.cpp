#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/gl/TextureImage.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/window/Screenshot.h"
#include "platform/window/WindowRunner.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Opens a real window: run under `xvfb-run -a -s "-screen 0 1600x720x24"`. Without a display it
// skips. The pictures go to $FG_MENU_SHOTS when it is set (to look at them), else to a temporary folder.

namespace fg {
namespace {

int pinModule(dl_phdr_info* info, std::size_t, void*)
{
    const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
    if (name.find("_dri.so") != std::string_view::npos || name.find("libgallium") != std::string_view::npos) {
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

// The share (0-1) of bright, nearly white pixels (caption text) in a region given as fractions.
double whiteShare(const TextureImage& image, double x0, double x1, double y0, double y1)
{
    int hits = 0;
    int n = 0;
    for (int y = static_cast<int>(y0 * image.height); y < static_cast<int>(y1 * image.height); ++y) {
        for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width); ++x) {
            const bool white = image.at(x, y, 0) > 225 && image.at(x, y, 1) > 225 && image.at(x, y, 2) > 225;
            hits += white ? 1 : 0;
            ++n;
        }
    }
    return n > 0 ? static_cast<double>(hits) / n : 0.0;
}

struct Size {
    int width;
    int height;
};

class MenuScreens : public testing::TestWithParam<Size> { };

// Walks the menu as a player would, from the first launch to the loading screen, and pictures
// every screen: each has its title text at the top (the launch screen in its middle).
TEST_P(MenuScreens, EveryScreenShowsItsTitle)
{
    const Size size = GetParam();
    registerAllTypes(TypeRegistry::global());
    Engine engine;
    installServices(engine, true);
    engine.scenes().setContentRoot(FG_CONTENT_DIR);
    ASSERT_FALSE(engine.scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json"));
    std::ostringstream out;
    std::ostringstream err;
    WindowRunner runner(engine, out, err);
    WindowRunOptions options;
    options.window.vsync = false;
    options.window.width = size.width;
    options.window.height = size.height;
    const std::string error = runner.start(options);
    if (error.rfind("no display", 0) == 0) {
        GTEST_SKIP() << error;
    }
    ASSERT_TRUE(error.empty()) << error;
    dl_iterate_phdr(pinModule, nullptr);

    const char* shots = std::getenv("FG_MENU_SHOTS");
    const std::filesystem::path folder
        = shots ? std::filesystem::path(shots) : std::filesystem::path(testing::TempDir());
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(runner.step(1.0f / 60.0f));
        }
    };
    const auto press = [&](const char* path) {
        SceneObject* o = engine.world().find(path);
        ASSERT_NE(o, nullptr) << path;
        Button* button = o->getComponent<Button>();
        ASSERT_NE(button, nullptr) << path;
        button->click();
        frames(2);
    };
    const auto key = [&](SDL_Keycode code) {
        SDL_Event event {};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        event.key.state = SDL_PRESSED;
        SDL_PushEvent(&event);
        frames(2);
    };
    const auto shoot = [&](const std::string& name, double y0, double y1) {
        TextureImage picture;
        ASSERT_TRUE(runner.step(1.0f / 60.0f, &picture));
        const std::filesystem::path file = folder
            / ("menu-" + name + "-" + std::to_string(size.width) + "x" + std::to_string(size.height)
                + ".png");
        EXPECT_EQ(Screenshot::writePng(picture, file), "");
        SCOPED_TRACE("picture: " + file.string());
        EXPECT_GT(whiteShare(picture, 0.2, 0.8, y0, y1), 0.01) << name;
    };

    frames(10);
    shoot("launch", 0.2, 0.4);
    press("/Launch/TapToContinue");
    frames(90);
    shoot("launch-captions", 0.2, 0.4);
    frames(200);
    shoot("main", 0.0, 0.2);
    press("/MainScreen/Privacy");
    shoot("privacy", 0.3, 0.5);
    press("/Privacy/Box/Accept");
    press("/MainScreen/Settings");
    // The keyboard: Tab to the sound switch (after the back button), Enter flips it.
    key(SDLK_TAB);
    key(SDLK_TAB);
    shoot("settings", 0.0, 0.2);
    key(SDLK_RETURN);
    EXPECT_EQ(engine.prefs().getInt("Sound"), 1);
    press("/Settings/Back");
    press("/MainScreen/Play");
    shoot("modes", 0.0, 0.2);
    press("/ModeSelection/Challenge/Flight0");
    press("/ModeSelection/Challenge/Showroom");
    frames(10);
    shoot("showroom", 0.0, 0.2);
    press("/SmallPlanes/Showroom/ShowroomBack");
    press("/ModeSelection/Missions");
    shoot("levels-page1", 0.0, 0.2);
    press("/LevelScreen/Next");
    shoot("levels-page2", 0.0, 0.2);
    press("/LevelScreen/Page2/Mission6");
    press("/PassengerPlanes/Plane1");
    frames(10);
    shoot("passenger-planes", 0.0, 0.2);
    press("/PassengerPlanes/Back");
    press("/LevelScreen/Next");
    press("/LevelScreen/Page3/Mission10");
    press("/CargoPlanes/Plane2");
    frames(10);
    shoot("cargo-planes", 0.0, 0.2);
    press("/CargoPlanes/Back");
    press("/LevelScreen/Previous");
    press("/LevelScreen/Previous");
    press("/LevelScreen/Page1/Mission1");
    press("/SmallPlanes/Planes/Plane2");
    frames(10);
    shoot("small-planes", 0.0, 0.2);
    press("/SmallPlanes/Planes/Fly");
    frames(100);
    shoot("loading", 0.3, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuScreens, testing::Values(Size { 1280, 720 }, Size { 1600, 720 }),
    [](const testing::TestParamInfo<Size>& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

} // namespace
} // namespace fg
