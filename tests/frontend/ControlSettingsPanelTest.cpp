/*
 * Drives the flight-control settings through the real menu scene, by clicking buttons found by
 * path. SetUp opens the settings and then the flight controls, so each press in the test starts
 * from that open panel. The test sets a device angle, presses the row's button and compares the
 * stored preference, the shown text and the tilt that the input reports.
 */
#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace fg {
namespace {

// The "level here" row of the menu's flight-control settings, with a device that has a tilt sensor.
class LevelHereRow : public testing::Test {
protected:
    void SetUp() override
    {
        registerAllTypes(TypeRegistry::global());
        installServices(engine, true);
        engine.prefs().setInt("FirstTimePanel", 1); // a later launch: the main menu at once
        engine.scenes().setContentRoot(FG_CONTENT_DIR);
        ASSERT_FALSE(engine.scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json"));
        ASSERT_FALSE(engine.scenes().loadIndexNow(0).has_value());
        engine.runFrame(1.0f / 60.0f);
        press("/MainScreen/Settings");
        press("/Settings/Box/FlightControls");
        ASSERT_TRUE(engine.world().find("/Settings/FlightControls")->activeInHierarchy());
    }

    // Runs a frame after the click so its effects are in place on return. A failed ASSERT leaves
    // this helper only, and the caller goes on.
    void press(const std::string& path)
    {
        SceneObject* o = engine.world().find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_NE(o->getComponent<Button>(), nullptr) << path;
        o->getComponent<Button>()->click();
        engine.runFrame(1.0f / 60.0f);
    }

    std::string shownLevel()
    {
        SceneObject* o = engine.world().find("/Settings/FlightControls/TiltValue");
        return o && o->getComponent<Text>() ? o->getComponent<Text>()->text : "(no text)";
    }

    Engine engine;
};

TEST_F(LevelHereRow, TakesTheDeviceAngleAsLevelAndShowsIt)
{
    VirtualInput& input = *engine.service<VirtualInput>();
    input.setDeviceTilt(-7.5f);
    press("/Settings/FlightControls/LevelHere");
    // The level is stored in hundredths of a degree: -7.5 becomes -750.
    EXPECT_EQ(engine.prefs().getInt("TiltLevel"), -750);
    EXPECT_EQ(shownLevel(), "-7.5\u00b0");
    // Held level now, the device reads no tilt.
    EXPECT_FLOAT_EQ(input.deviceTilt(), 0.0f);

    // The new level replaces the old one and is not measured from it: 20 gives 2000, not the 2750
    // of 20 - (-7.5).
    input.setDeviceTilt(20.0f);
    press("/Settings/FlightControls/LevelHere");
    EXPECT_EQ(engine.prefs().getInt("TiltLevel"), 2000);
    EXPECT_EQ(shownLevel(), "20.0\u00b0");
}

} // namespace
} // namespace fg
