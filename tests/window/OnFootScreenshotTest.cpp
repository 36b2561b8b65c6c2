#include "PictureChecks.h"
#include "app/Autopilot.h"
#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/gl/TextureImage.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/window/Screenshot.h"
#include "platform/window/WindowRunner.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

// Opens a real window: run under `xvfb-run -a -s "-screen 0 1280x720x24"`. Without a display it skips.

namespace fg {
namespace {

constexpr int kMissionOne = 1;

struct ScreenSize {
    const char* name;
    int width;
    int height;
};

bool promptCard(const test::Rgb& p)
{
    return p.r < 0.12f && p.g > 0.08f && p.g < 0.18f && p.b > 0.18f && p.b < 0.32f;
}
bool whiteText(const test::Rgb& p)
{
    return p.r > 0.9f && p.g > 0.9f && p.b > 0.9f;
}
bool startGreen(const test::Rgb& p)
{
    return p.g > 0.45f && p.r < 0.3f && p.b < 0.4f;
}
bool handYellow(const test::Rgb& p)
{
    return p.r > 0.85f && p.g > 0.7f && p.b < 0.3f;
}
// The pale yellow of the lever's hint, also under the prompt's dimming.
bool hintText(const test::Rgb& p)
{
    return p.r > 0.6f && p.g > 0.55f && p.b > 0.3f && p.b < 0.75f && p.r > p.b + 0.2f;
}
bool pilotSuit(const test::Rgb& p)
{
    return p.r > 0.5f && p.g > 0.2f && p.g < 0.55f && p.b < 0.2f && p.r > p.g + 0.25f;
}

// Mission 1 from a fresh store, on foot, at a desktop's 16:9 and a phone's 20:9: the first-time
// walking panel, the pilot on the way to the plane, the start button in the boarding zone, and
// the first two prompts in the plane and the hand hint at the steering buttons. Each picture is written
// beside the test's temporary files and checked for what a player must see on it.
class OnFootScreenshot : public ::testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override
    {
        registerAllTypes(TypeRegistry::global());
        installServices(engine, true);
        autopilot = &Autopilot::install(engine);
        engine.scenes().setContentRoot(FG_CONTENT_DIR);
        ASSERT_FALSE(engine.scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json"));
        WindowRunOptions options;
        options.scene = kMissionOne;
        options.window.vsync = false;
        options.window.width = GetParam().width;
        options.window.height = GetParam().height;
        const std::string error = runner.start(options);
        if (error.rfind("no display", 0) == 0) {
            GTEST_SKIP() << error;
        }
        ASSERT_TRUE(error.empty()) << error;
        test::pinGlDriver();
    }

    /// Runs frames until `done` holds, at most `limit` of them; false when it never did.
    bool runUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            if (!runner.step(1.0f / 60.0f)) {
                return false;
            }
        }
        return done();
    }

    /// The next frame's picture, also written to a file named after the moment and the size.
    TextureImage shoot(const std::string& moment)
    {
        TextureImage picture;
        EXPECT_TRUE(runner.step(1.0f / 60.0f, &picture));
        const std::filesystem::path file = std::filesystem::path(::testing::TempDir())
            / ("mission1-" + moment + "-" + GetParam().name + ".png");
        EXPECT_EQ(Screenshot::writePng(picture, file), "");
        std::cout << "picture: " << file.string() << "\n";
        return picture;
    }

    bool active(const char* path)
    {
        const SceneObject* o = engine.world().find(path);
        return o && o->activeInHierarchy();
    }

    Engine engine;
    Autopilot* autopilot = nullptr;
    std::ostringstream out;
    std::ostringstream err;
    WindowRunner runner { engine, out, err };
};

TEST_P(OnFootScreenshot, WalkBoardAndFirstPromptsReadAsAPlayerSeesThem)
{
    // The first-time walking panel: a card in the middle with its text and button.
    ASSERT_TRUE(active("/Mission/PilotCanvas/Tutorials/DrivePanel"));
    TextureImage drive = shoot("drive-panel");
    EXPECT_GT(test::pictureShare(drive, 0.35, 0.65, 0.2, 0.45, promptCard), 0.4);
    EXPECT_GT(test::pictureShare(drive, 0.2, 0.8, 0.2, 0.45, whiteText), 0.01);

    // Walking: the autopilot closes the panel and walks; the pilot in orange in the middle of the
    // follow camera's view.
    autopilot->setEnabled(true);
    const glm::vec3 from = engine.world().find("/OnFoot/Pilot")->transform().position();
    ASSERT_TRUE(runUntil([&] { return engine.time().time() > 3.0; }, 400));
    ASSERT_FALSE(active("/Mission/PilotCanvas/Tutorials/DrivePanel"));
    const SceneObject* pilot = engine.world().find("/OnFoot/Pilot");
    ASSERT_NE(pilot, nullptr);
    EXPECT_GT(glm::distance(pilot->transform().position(), from), 3.0f);
    TextureImage walking = shoot("walking");
    EXPECT_GT(test::pictureShare(walking, 0.4, 0.6, 0.35, 0.85, pilotSuit), 0.005);
    // No lever yet, so no hint to slide it.
    EXPECT_LT(test::pictureShare(walking, 0.4, 0.95, 0.6, 0.8, hintText), 0.001);

    // In the boarding zone: the start button; the player presses it, not the test's autopilot.
    ASSERT_TRUE(runUntil([&] { return active("/Mission/PilotCanvas/StartButton"); }, 1800));
    autopilot->setEnabled(false);
    TextureImage boarding = shoot("start-button");
    EXPECT_GT(test::pictureShare(boarding, 0.75, 0.95, 0.75, 0.92, startGreen), 0.3);

    // Aboard: the throttle prompt freezes the game over the plane's view.
    autopilot->setEnabled(true);
    ASSERT_TRUE(runUntil(
        [&] {
            return active("/Mission/PilotCanvas/Tutorials/ThrottlePrompt")
                && engine.time().timeScale() == 0.0f;
        },
        300));
    autopilot->setEnabled(false);
    TextureImage throttle = shoot("throttle-prompt");
    EXPECT_GT(test::pictureShare(throttle, 0.35, 0.65, 0.2, 0.45, promptCard), 0.4);
    EXPECT_GT(test::pictureShare(throttle, 0.2, 0.8, 0.2, 0.45, whiteText), 0.01);
    // Beside the lever, the hint to slide it up.
    EXPECT_GT(test::pictureShare(throttle, 0.4, 0.95, 0.6, 0.8, hintText), 0.01);

    // Down the runway: the stick prompt.
    autopilot->setEnabled(true);
    ASSERT_TRUE(runUntil(
        [&] {
            return active("/Mission/PilotCanvas/Tutorials/StickPromptButtons")
                && engine.time().timeScale() == 0.0f;
        },
        1800));
    autopilot->setEnabled(false);
    TextureImage stick = shoot("stick-prompt");
    EXPECT_GT(test::pictureShare(stick, 0.35, 0.65, 0.2, 0.45, promptCard), 0.4);

    // Climbing out: the hand hint at the steering buttons, with its caption, the game running.
    autopilot->setEnabled(true);
    ASSERT_TRUE(runUntil([&] { return active("/Mission/PilotCanvas/Tutorials/TurnHint"); }, 1800));
    TextureImage turn = shoot("turn-hint");
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_GT(test::pictureShare(turn, 0.0, 0.5, 0.45, 0.6, handYellow), 0.003);
}

INSTANTIATE_TEST_SUITE_P(Screens, OnFootScreenshot,
    ::testing::Values(ScreenSize { "16x9", 1280, 720 }, ScreenSize { "20x9", 854, 384 }),
    [](const ::testing::TestParamInfo<ScreenSize>& info) { return std::string("w") + info.param.name; });

} // namespace
} // namespace fg
