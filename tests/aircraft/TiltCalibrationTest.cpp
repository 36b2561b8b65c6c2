/*
 * Checks that levelling stores the held tilt and takes it off later sensor readings. The fixture
 * adds the input services to a bare engine; calibration() then creates the component and runs a
 * frame, so a stored level has to be set before that call.
 */
#include "aircraft/TiltCalibration.h"
#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSetup.h"
#include "platform/input/VirtualInput.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

class TiltCalibrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllTypes(TypeRegistry::global());
        addInput(engine);
        input = engine.service<VirtualInput>();
    }

    TiltCalibration& calibration()
    {
        TiltCalibration& c = engine.world().createObject("Settings").addComponent<TiltCalibration>();
        // A frame of zero length starts the component without advancing time.
        engine.runFrame(0.0f);
        return c;
    }

    Engine engine;
    VirtualInput* input = nullptr;
};

TEST_F(TiltCalibrationTest, LevelHereMakesTheHeldAngleLevelAndKeepsIt)
{
    TiltCalibration& c = calibration();
    input->setDeviceTilt(12.5f);
    c.LevelHere();
    // The level is kept as whole hundredths of a degree: 12.5 becomes 1250.
    EXPECT_EQ(engine.prefs().getInt("TiltLevel"), 1250);
    EXPECT_FLOAT_EQ(input->deviceTilt(), 0.0f);
    input->setDeviceTilt(20.0f);
    // 20 held minus the level of 12.5 leaves 7.5.
    EXPECT_FLOAT_EQ(input->deviceTilt(), 7.5f);
}

TEST_F(TiltCalibrationTest, TheStoredLevelAppliesAtStart)
{
    engine.prefs().setInt("TiltLevel", -800);
    calibration();
    input->setDeviceTilt(-8.0f);
    EXPECT_FLOAT_EQ(input->deviceTilt(), 0.0f);
}

TEST_F(TiltCalibrationTest, WithoutASensorNothingIsLevelledAndTheKeysTiltAsBefore)
{
    engine.prefs().setInt("TiltLevel", 1000);
    TiltCalibration& c = calibration();
    input->setTiltKeys(false, true);
    // The stored 10 degrees must not be taken off a tilt that comes from the keys.
    EXPECT_FLOAT_EQ(input->deviceTilt(), VirtualInput::kKeyTiltDegrees);
    // Emptying the store first means a key found afterwards could only come from LevelHere().
    engine.prefs().deleteAll();
    c.LevelHere();
    EXPECT_FALSE(engine.prefs().hasKey("TiltLevel"));
}

} // namespace
} // namespace fg
