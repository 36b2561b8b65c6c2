/*
 * Checks the menu buttons that store a control scheme and open the first mission, and the reset
 * that erases the preferences. Scene index 1 is mapped to a small fixture mission, so a press
 * really loads a scene.
 */
#include "aircraft/Changing_Controls.h"
#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/scene/World.h"
#include "state/PrefKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace fg {
namespace {

class ControlChoice : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        registerAllTypes(TypeRegistry::global());
        engine.scenes().mapIndex(1, FG_TEST_DATA "/fixtures/aircraft/ControlsMission.json");
        buttons = &engine.world().createObject("Buttons").addComponent<Changing_Controls>();
    }

    Engine engine;
    Changing_Controls* buttons = nullptr;
};

TEST_P(ControlChoice, StoresTheSchemeAndStartsTheFirstMissionWhichStoresButtonsAgain)
{
    const int scheme = GetParam();
    // Outside a frame the load happens at once.
    if (scheme == 1) {
        buttons->Joystcik_Fun();
    } else if (scheme == 2) {
        buttons->Tilt_Fun();
    } else {
        buttons->Buttons_Fun();
    }
    // Must be read before the frame below, in which the mission overwrites the stored scheme with
    // 3.
    EXPECT_EQ(engine.prefs().getInt(PrefKeys::kControl), scheme);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(engine.prefs().getInt(PrefKeys::kControl), 3);
}

INSTANTIATE_TEST_SUITE_P(Table, ControlChoice, ::testing::Values(1, 2, 3)); // joystick, tilt, buttons

// Runs once and without a parameter, so calling GetParam() here would fail.
TEST_F(ControlChoice, ResetErasesEveryKey)
{
    Preferences& prefs = engine.prefs();
    prefs.setInt(PrefKeys::kControl, 2);
    prefs.setInt(PrefKeys::kFirstTimeOn, 1);
    prefs.setInt(PrefKeys::kSmallClearedLevels, 4);
    // A key outside PrefKeys shows that Reset is not limited to a fixed list of names.
    prefs.setInt("anything else", -7);
    buttons->Reset();
    for (std::string_view key : { PrefKeys::kControl, PrefKeys::kFirstTimeOn, PrefKeys::kSmallClearedLevels,
             std::string_view("anything else") }) {
        EXPECT_FALSE(prefs.hasKey(key)) << key;
    }
    EXPECT_EQ(engine.scenes().activeSceneIndex(), -1); // no scene change
}

} // namespace
} // namespace fg
