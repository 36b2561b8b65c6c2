#include "PictureChecks.h"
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
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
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

// The menu in a real window at the test's size, with the steps a player takes and the pictures
// of what they see.
class MenuScreens : public testing::TestWithParam<Size> {
protected:
    // Opens the window on the menu scene; `stored` are keys the store holds before the launch.
    void open(std::initializer_list<std::pair<const char*, int>> stored = {})
    {
        registerAllTypes(TypeRegistry::global());
        installServices(engine_, true);
        for (const auto& [key, value] : stored) {
            engine_.prefs().setInt(key, value);
        }
        engine_.scenes().setContentRoot(FG_CONTENT_DIR);
        ASSERT_FALSE(engine_.scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json"));
        WindowRunOptions options;
        options.window.vsync = false;
        options.window.width = GetParam().width;
        options.window.height = GetParam().height;
        const std::string error = runner_.start(options);
        if (error.rfind("no display", 0) == 0) {
            GTEST_SKIP() << error;
        }
        ASSERT_TRUE(error.empty()) << error;
        dl_iterate_phdr(pinModule, nullptr);
        open_ = true;
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(runner_.step(1.0f / 60.0f));
        }
    }

    void press(const char* path)
    {
        SceneObject* o = engine_.world().find(path);
        ASSERT_NE(o, nullptr) << path;
        Button* button = o->getComponent<Button>();
        ASSERT_NE(button, nullptr) << path;
        button->click();
        frames(2);
    }

    void key(SDL_Keycode code)
    {
        SDL_Event event {};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        event.key.state = SDL_PRESSED;
        SDL_PushEvent(&event);
        frames(2);
    }

    // Takes a picture named `name`, keeps it and expects caption text between the heights y0
    // and y1 (fractions of the window, from the top).
    TextureImage shoot(const std::string& name, double y0, double y1)
    {
        TextureImage picture;
        EXPECT_TRUE(runner_.step(1.0f / 60.0f, &picture));
        const char* shots = std::getenv("FG_MENU_SHOTS");
        const std::filesystem::path folder
            = shots ? std::filesystem::path(shots) : std::filesystem::path(testing::TempDir());
        const std::filesystem::path file = folder
            / ("menu-" + name + "-" + std::to_string(GetParam().width) + "x"
                + std::to_string(GetParam().height) + ".png");
        EXPECT_EQ(Screenshot::writePng(picture, file), "");
        SCOPED_TRACE("picture: " + file.string());
        EXPECT_GT(whiteShare(picture, 0.2, 0.8, y0, y1), 0.01) << name;
        return picture;
    }

    Engine engine_;
    std::ostringstream out_;
    std::ostringstream err_;
    WindowRunner runner_ { engine_, out_, err_ };
    bool open_ = false;
};

// The share (0-1) of star-yellow pixels in a region given as fractions.
double starShare(const TextureImage& image, double x0, double x1, double y0, double y1)
{
    int hits = 0;
    int n = 0;
    for (int y = static_cast<int>(y0 * image.height); y < static_cast<int>(y1 * image.height); ++y) {
        for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width); ++x) {
            const bool yellow = image.at(x, y, 0) > 200 && image.at(x, y, 1) > 160 && image.at(x, y, 2) < 90;
            hits += yellow ? 1 : 0;
            ++n;
        }
    }
    return n > 0 ? static_cast<double>(hits) / n : 0.0;
}

bool paleText(const test::Rgb& p)
{
    return p.r > 0.75f && p.g > 0.8f && p.b > 0.9f;
}

// The level screen's mission cards, 496 reference pixels wide, lie in two columns either side of
// the middle, 16 apart (a page with one card has it in the middle). Texts are not clipped, so a
// line too long for its card shows in the gutters beside it.
void expectTextWithinCards(const TextureImage& picture, const std::string& name, int columns = 2)
{
    const double scale = picture.height / 720.0;
    const auto across = [&](double x) { return (picture.width / 2.0 + x * scale) / picture.width; };
    const double top = 185.0 / 720.0;
    const double bottom = 577.0 / 720.0;
    const double outer = columns == 2 ? 507.0 : 251.0;
    if (columns == 2) {
        EXPECT_EQ(test::pictureShare(picture, across(-6), across(6), top, bottom, paleText), 0.0)
            << name << ": a text of the left column runs into the middle";
    }
    EXPECT_EQ(test::pictureShare(picture, across(outer), across(outer + 13), top, bottom, paleText), 0.0)
        << name << ": a text runs off the right of its card";
}

// Walks the menu as a player would, from the first launch to the loading screen, and pictures
// every screen: each has its title text at the top (the launch screen in its middle).
TEST_P(MenuScreens, EveryScreenShowsItsTitle)
{
    open();
    if (!open_) {
        return;
    }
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
    EXPECT_EQ(engine_.prefs().getInt("Sound"), 1);
    press("/Settings/Box/FlightControls");
    press("/Settings/FlightControls/SensitivityUp");
    shoot("flight-controls", 0.0, 0.2);
    press("/Settings/FlightControls/Done");
    press("/Settings/Back");
    press("/MainScreen/Play");
    shoot("modes", 0.0, 0.2);
    press("/ModeSelection/Challenge/Flight0");
    press("/ModeSelection/Challenge/Showroom");
    frames(10);
    shoot("showroom", 0.0, 0.2);
    press("/SmallPlanes/Showroom/ShowroomBack");
    press("/ModeSelection/Missions");
    expectTextWithinCards(shoot("levels-page1", 0.0, 0.2), "page 1");
    press("/LevelScreen/Next");
    expectTextWithinCards(shoot("levels-page2", 0.0, 0.2), "page 2");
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

// A later launch with two missions cleared: the main menu at once, the first two missions open
// with their stars (three and two), the third open without any and the fourth still locked; and
// the showroom shows the cash the stars earned.
TEST_P(MenuScreens, StoredProgressShowsOnTheLevelScreen)
{
    open({ { "FirstTime", 1 }, { "FirstTimePanel", 1 }, { "Smallplanes_ClearedLevels", 3 },
        { "Passengerplanes_ClearedLevels", 1 }, { "Cargoplanes_ClearedLevels", 1 },
        { "TimeTrailLockSmall", 1 }, { "1levelStars", 3 }, { "2levelStars", 2 }, { "Cash", 500 } });
    if (!open_) {
        return;
    }
    frames(10);
    shoot("later-launch", 0.0, 0.2);
    press("/MainScreen/Play");
    press("/ModeSelection/Missions");
    const TextureImage levels = shoot("levels-progress", 0.0, 0.2);
    // The mission cards lie in two rows of two, centred: card centres at x -256 and 256 and y 279
    // and 482 of a 720-high layout, 496 x 188 each; a card's star group sits in its bottom-right
    // corner and its description in the three lines under its name.
    const double scale = GetParam().height / 720.0;
    const auto across = [&](double x) { return (GetParam().width / 2.0 + x * scale) / GetParam().width; };
    const auto down = [&](double y) { return y / 720.0; };
    struct Card {
        double x;
        double y;
    };
    const Card first { -256, 279 };
    const Card second { 256, 279 };
    const Card third { -256, 482 };
    const Card fourth { 256, 482 };
    const auto starsOf = [&](const Card& card) {
        return starShare(
            levels, across(card.x + 130), across(card.x + 226), down(card.y + 54), down(card.y + 82));
    };
    EXPECT_GT(starsOf(first), 0.1) << "mission 1 shows its three stars";
    EXPECT_GT(starsOf(second), 0.05) << "mission 2 shows its two stars";
    EXPECT_LT(starsOf(second), starsOf(first)) << "two stars are fewer than three";
    EXPECT_EQ(starsOf(third), 0.0) << "mission 3 has none yet";
    const auto descriptionOf = [&](const Card& card) {
        return test::pictureShare(levels, across(card.x - 224), across(card.x + 224), down(card.y - 30),
            down(card.y + 42), paleText);
    };
    expectTextWithinCards(levels, "page 1 with progress");
    EXPECT_GT(descriptionOf(first), 0.03) << "mission 1's description is readable";
    EXPECT_GT(descriptionOf(third), 0.03) << "mission 3's description is readable";
    EXPECT_LT(descriptionOf(fourth), 0.002) << "the locked mission 4 shows its description dimmed";
    press("/LevelScreen/Previous"); // page 1 wraps to page 4
    expectTextWithinCards(shoot("levels-page4", 0.0, 0.2), "page 4", 1);
    press("/LevelScreen/Previous");
    expectTextWithinCards(shoot("levels-page3", 0.0, 0.2), "page 3");
    press("/LevelScreen/Back");
    press("/ModeSelection/Challenge/Flight0");
    press("/ModeSelection/Challenge/Showroom");
    frames(10);
    shoot("showroom-cash", 0.0, 0.2);
    // The fire engine costs more than the 500 earned: the message box says so.
    press("/SmallPlanes/Showroom/NextVehicle");
    press("/SmallPlanes/Showroom/NextVehicle");
    press("/SmallPlanes/Showroom/Buy");
    EXPECT_TRUE(engine_.world().find("/SmallPlanes/Showroom/Message")->activeSelf());
    shoot("showroom-message", 0.0, 0.2);
}

// Every mission cleared: the mode screen shows time trial and free roam open, the time-trial
// level screen has its first trials open, and the mission list shows every card open.
TEST_P(MenuScreens, EveryMissionClearedOpensTheModes)
{
    open({ { "FirstTime", 1 }, { "FirstTimePanel", 1 }, { "Smallplanes_ClearedLevels", 5 },
        { "Passengerplanes_ClearedLevels", 4 }, { "Cargoplanes_ClearedLevels", 4 },
        { "TimeTrailLockSmall", 2 }, { "TimeTrailLockPassenger", 1 }, { "TimeTrailLockCargo", 1 },
        { "LevelsCleared", 1 } });
    if (!open_) {
        return;
    }
    frames(10);
    press("/MainScreen/Play");
    shoot("modes-open", 0.0, 0.2);
    EXPECT_FALSE(engine_.world().find("/ModeSelection/TimeTrialLock")->activeSelf());
    EXPECT_FALSE(engine_.world().find("/ModeSelection/FreeRoamLock")->activeSelf());
    press("/ModeSelection/TimeTrial");
    shoot("levels-time-trial", 0.0, 0.2);
    // Every mission open: every card shows its text in full, each within its card.
    press("/LevelScreen/Back");
    press("/ModeSelection/Missions");
    expectTextWithinCards(shoot("levels-all-open-page1", 0.0, 0.2), "page 1, all open");
    press("/LevelScreen/Next");
    expectTextWithinCards(shoot("levels-all-open-page2", 0.0, 0.2), "page 2, all open");
    press("/LevelScreen/Next");
    expectTextWithinCards(shoot("levels-all-open-page3", 0.0, 0.2), "page 3, all open");
    press("/LevelScreen/Next");
    expectTextWithinCards(shoot("levels-all-open-page4", 0.0, 0.2), "page 4, all open", 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuScreens, testing::Values(Size { 1280, 720 }, Size { 1600, 720 }),
    [](const testing::TestParamInfo<Size>& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

} // namespace
} // namespace fg
