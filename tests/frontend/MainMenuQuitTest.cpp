/*
 * Checks from which menu states the game asks to quit. SetUp loads the menu scene and runs one
 * frame, so the menu script is there before a case acts on it. Each case then runs its action, one
 * more frame passes in which a pressed key can be handled, and the engine's quit request is
 * compared with the expected value. The table at the end pairs the back key with the different
 * screens.
 */
#include "app/GameTypes.h"
#include "app/Services.h"
#include "frontend/MainMenuScript.h"
#include "platform/core/Engine.h"
#include "platform/input/Key.h"
#include "platform/input/VirtualInput.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace fg {
namespace {

// The back key goes down in the next frame.
void backKey(Engine& engine)
{
    engine.service<VirtualInput>()->pressKey(Key::Escape);
}

// What the player does on the menu scene before the frame in which the game may quit.
struct QuitCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    std::string name;
    std::function<void(MainMenuScript&, Engine&)> act;
    bool quits;
};

class MainMenuQuit : public testing::TestWithParam<QuitCase> {
protected:
    void SetUp() override
    {
        registerAllTypes(TypeRegistry::global());
        installServices(engine, true);
        engine.scenes().setContentRoot(FG_CONTENT_DIR);
        ASSERT_FALSE(engine.scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json"));
        ASSERT_FALSE(engine.scenes().loadIndexNow(0).has_value());
        engine.runFrame(1.0f / 60.0f);
        SceneObject* camera = engine.world().find("/MenuCamera");
        ASSERT_NE(camera, nullptr);
        menu = camera->getComponent<MainMenuScript>();
        ASSERT_NE(menu, nullptr);
    }

    Engine engine;
    // Borrowed from the camera object in the engine's world; the test does not own it.
    MainMenuScript* menu = nullptr;
};

TEST_P(MainMenuQuit, QuitsOnlyFromTheMainScreen)
{
    GetParam().act(*menu, engine);
    engine.runFrame(1.0f / 60.0f);
    // Compared with the expected value both ways, so a quit from the wrong screen fails just as a
    // missing one does.
    EXPECT_EQ(engine.quitRequested(), GetParam().quits);
}

INSTANTIATE_TEST_SUITE_P(Menu, MainMenuQuit,
    testing::Values(QuitCase { "NothingPressed", [](MainMenuScript&, Engine&) {}, false },
        QuitCase { "QuitOption", [](MainMenuScript& m, Engine&) { m.playScreenOptions(7); }, true },
        QuitCase { "BackKeyOnTheMainScreen", [](MainMenuScript&, Engine& e) { backKey(e); }, true },
        // The privacy panel leaves the state at the main screen, so the back key still quits.
        QuitCase { "BackKeyOverThePrivacyPanel",
            [](MainMenuScript& m, Engine& e) {
                // The option comes before the key, so the panel is already open when the next
                // frame sees the key.
                m.playScreenOptions(12);
                backKey(e);
            },
            true },
        QuitCase { "BackKeyOnTheSettings",
            [](MainMenuScript& m, Engine& e) {
                m.playScreenOptions(2);
                backKey(e);
            },
            false },
        QuitCase { "BackKeyOnTheModes",
            [](MainMenuScript& m, Engine& e) {
                m.playScreenOptions(4);
                backKey(e);
            },
            false },
        QuitCase { "BackKeyWhileLoading",
            [](MainMenuScript& m, Engine& e) {
                // Play is chosen first, so the key arrives when the menu has already left its main
                // screen state.
                m.Play_Function();
                backKey(e);
            },
            false }),
    [](const testing::TestParamInfo<QuitCase>& info) { return info.param.name; });

} // namespace
} // namespace fg
