#include "PictureChecks.h"
#include "app/GameTypes.h"
#include "app/Services.h"
#include "mission/GameControllerScript.h"
#include "pilot/PilotController.h"
#include "pilot/SkipTutorials.h"
#include "platform/core/Engine.h"
#include "platform/gl/TextureImage.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/window/Screenshot.h"
#include "platform/window/WindowRunner.h"
#include "replay/ReplayGhost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

// Opens a real window: run under `xvfb-run -a -s "-screen 0 1600x720x24"`. Without a display it skips.

namespace fg {
namespace {

constexpr int kMissionOne = 1;

bool captionWhite(const test::Rgb& p)
{
    return p.r > 0.88f && p.g > 0.88f && p.b > 0.88f;
}
bool buttonBlue(const test::Rgb& p)
{
    return p.b > 0.3f && p.b > p.r + 0.2f && p.g < 0.45f;
}

// The gap read-out's pale blue (brighter than the sky behind it).
bool gapBlue(const test::Rgb& p)
{
    return p.r > 0.7f && p.g > 0.85f && p.b > 0.9f;
}

bool overlap(const ScreenRect& a, const ScreenRect& b)
{
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class MissionDialogues : public testing::TestWithParam<test::WindowSize> {
protected:
    void SetUp() override
    {
        registerAllTypes(TypeRegistry::global());
        installServices(engine_, true);
        engine_.scenes().setContentRoot(FG_CONTENT_DIR);
        ASSERT_FALSE(engine_.scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json"));
        const std::string error = test::openWindow(runner_, kMissionOne, GetParam());
        if (error.rfind("no display", 0) == 0) {
            GTEST_SKIP() << error;
        }
        ASSERT_TRUE(error.empty()) << error;
    }

    SceneObject& object(const std::string& path)
    {
        SceneObject* o = engine_.world().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    Button& button(const std::string& path)
    {
        Button* b = object(path).getComponent<Button>();
        EXPECT_NE(b, nullptr) << path;
        return *b;
    }

    void press(const std::string& path)
    {
        button(path).click();
        draw(2);
    }

    void draw(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            ASSERT_TRUE(runner_.step(1.0f / 60.0f));
        }
    }

    TextureImage shoot(const std::string& name)
    {
        TextureImage picture;
        EXPECT_TRUE(runner_.step(1.0f / 60.0f, &picture));
        EXPECT_EQ(picture.width, GetParam().width);
        const std::filesystem::path file = std::filesystem::path(testing::TempDir())
            / ("mission1-" + name + "-" + test::sizeName(GetParam()) + ".png");
        EXPECT_EQ(Screenshot::writePng(picture, file), "");
        std::cout << "picture: " << file.string() << "\n";
        return picture;
    }

    // Every one of `paths` lies inside the window, clear of all the others.
    void expectApart(const std::vector<std::string>& paths)
    {
        const test::WindowSize size = GetParam();
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const ScreenRect a = button(paths[i]).screenRect();
            EXPECT_GT(a.width(), 20.0f) << paths[i];
            EXPECT_GE(a.min.x, 0.0f) << paths[i];
            EXPECT_GE(a.min.y, 0.0f) << paths[i];
            EXPECT_LE(a.max.x, static_cast<float>(size.width)) << paths[i];
            EXPECT_LE(a.max.y, static_cast<float>(size.height)) << paths[i];
            for (std::size_t j = i + 1; j < paths.size(); ++j) {
                EXPECT_FALSE(overlap(a, button(paths[j]).screenRect())) << paths[i] << " and " << paths[j];
            }
        }
    }

    // The share of `test` pixels inside a widget's rectangle on the picture.
    double shareIn(const TextureImage& picture, const std::string& path, bool (*test)(const test::Rgb&))
    {
        const ScreenRect r = button(path).screenRect();
        return test::pictureShare(picture, r.min.x / picture.width, r.max.x / picture.width,
            r.min.y / picture.height, r.max.y / picture.height, test);
    }

    Engine engine_;
    std::ostringstream out_;
    std::ostringstream err_;
    WindowRunner runner_ { engine_, out_, err_ };
};

// The pause dialogue's flight-control rows at a desktop's 16:9 and a phone's 20:9: every row's
// buttons on screen and apart (and the pause page's, its "Flight controls" button among them), each one a
// blue key with its white caption; then, cleared, the level-clear dialogue with its "Watch flight" and
// "Air show" buttons side by side below the other three.
TEST_P(MissionDialogues, PauseSettingsAndLevelClearWatchButton)
{
    // Aboard on the runway with the tutorials skipped, as a player pausing a flight is.
    SceneObject& boarding = object("/Mission/Boarding");
    boarding.getComponent<SkipTutorials>()->Skip_Func();
    boarding.getComponent<PilotController>()->Start_Plane();
    for (int i = 0; i < 360; ++i) {
        engine_.runFrame(1.0f / 60.0f);
    }
    draw(5);
    auto* game = object("/Mission/Game").getComponent<GameControllerScript>();
    ASSERT_NE(game, nullptr);
    game->pauseGame();
    draw(2);
    const std::string pause = "/Mission/Canvas/PauseDialogue/";
    const TextureImage paused = shoot("pause");
    expectApart({ pause + "Resume", pause + "Restart", pause + "Menu", pause + "Controls" });
    EXPECT_GT(shareIn(paused, pause + "Controls", buttonBlue), 0.3);
    EXPECT_GT(shareIn(paused, pause + "Controls", captionWhite), 0.02);
    press("/Mission/Canvas/PauseDialogue/Controls");
    ASSERT_TRUE(object("/Mission/Canvas/PauseDialogue/FlightControls").activeInHierarchy());
    press("/Mission/Canvas/PauseDialogue/FlightControls/SensitivityUp");
    const TextureImage settings = shoot("pause-settings");
    const std::string rows = "/Mission/Canvas/PauseDialogue/FlightControls/";
    const std::vector<std::string> keys { rows + "SensitivityDown", rows + "SensitivityUp",
        rows + "CurveToggle", rows + "DeadZoneDown", rows + "DeadZoneUp", rows + "InvertPitchToggle",
        rows + "LevelHere", rows + "HudOutlineToggle", rows + "HudSizeDown", rows + "HudSizeUp",
        rows + "Done" };
    expectApart(keys);
    for (const std::string& key : keys) {
        EXPECT_GT(shareIn(settings, key, buttonBlue), 0.3) << key;
        EXPECT_GT(shareIn(settings, key, captionWhite), 0.004) << key;
    }
    // The pause page's own buttons are away while the rows show.
    EXPECT_FALSE(object("/Mission/Canvas/PauseDialogue/Resume").activeSelf());
    press(rows + "SensitivityDown");
    press(rows + "Done");
    press("/Mission/Canvas/PauseDialogue/Resume");

    // A time trial's read-outs at the top: the clock and, beside it, the gap to the ghost, clear
    // of the stars, the time bar and the buttons on the right.
    Text* clock = object("/Mission/Canvas/Hud/ClockText").getComponent<Text>();
    Text* gap = object("/Mission/Canvas/Hud/GhostGap").getComponent<Text>();
    ASSERT_TRUE(clock && gap);
    // Outside a time trial the ghost keeps its read-out empty: held still for the picture.
    auto* ghost = object("/Mission/Ghost").getComponent<ReplayGhost>();
    ASSERT_NE(ghost, nullptr);
    ghost->setEnabled(false);
    clock->setEnabled(true);
    gap->text = "+1.4 s";
    draw(2);
    const TextureImage hud = shoot("time-trial-hud");
    const ScreenRect g = gap->screenRect();
    EXPECT_GT(test::pictureShare(hud, g.min.x / hud.width, g.max.x / hud.width, g.min.y / hud.height,
                  g.max.y / hud.height, gapBlue),
        0.02);
    for (const char* other :
        { "/Mission/Canvas/Hud/ClockText", "/Mission/Canvas/Hud/TimeBar", "/Mission/Canvas/Hud/StarPanel",
            "/Mission/Canvas/Hud/Radio", "/Mission/Canvas/Hud/MaxAltitude" }) {
        const auto* widget = object(other).getComponent<Widget>();
        ASSERT_NE(widget, nullptr) << other;
        EXPECT_FALSE(overlap(gap->screenRect(), widget->screenRect())) << other;
    }
    clock->setEnabled(false);
    gap->text.clear();
    ghost->setEnabled(true);

    game->LevelClear();
    for (int i = 0; i < 90 && !object("/Mission/Canvas/LevelClear").activeSelf(); ++i) {
        engine_.runFrame(1.0f / 60.0f);
    }
    ASSERT_TRUE(object("/Mission/Canvas/LevelClear").activeSelf());
    draw(5);
    const TextureImage cleared = shoot("level-clear");
    const std::string dialogue = "/Mission/Canvas/LevelClear/";
    expectApart({ dialogue + "Next", dialogue + "Restart", dialogue + "Menu", dialogue + "Watch",
        dialogue + "AirShow" });
    for (const char* below : { "Watch", "AirShow" }) {
        EXPECT_GT(button(dialogue + below).screenRect().min.y, button(dialogue + "Menu").screenRect().max.y)
            << below;
        EXPECT_GT(shareIn(cleared, dialogue + below, buttonBlue), 0.3) << below;
        EXPECT_GT(shareIn(cleared, dialogue + below, captionWhite), 0.02) << below;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MissionDialogues, testing::Values(test::kDesktop, test::kPhone),
    [](const testing::TestParamInfo<test::WindowSize>& info) { return test::sizeName(info.param); });

} // namespace
} // namespace fg
