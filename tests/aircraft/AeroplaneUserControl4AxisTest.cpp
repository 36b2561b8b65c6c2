/*
 * Checks how the player's input component turns virtual axes into commands for the flight model.
 * The angle error is tested alone over a table; the other tests fly a plane with a rigid body,
 * model and input component. They set axes or preferences first, call step() so that a frame
 * carries them through, and then read the commands back from the model.
 */
#include "aircraft/AeroplaneUserControl4Axis.h"
#include "aircraft/AeroplaneController.h"
#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSetup.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

namespace fg {
namespace {

// One row: axis × maxAngle is the asked angle, which is converted to radians, reduced by the
// actual angle and held between -1 and 1.
struct ErrorCase {
    float axis;
    float maxAngle; ///< degrees
    float angle; ///< radians
    float expected;
};

class AttitudeError : public ::testing::TestWithParam<ErrorCase> { };

TEST_P(AttitudeError, IsTheAskedAngleLessTheActualOneSaturatedAtOne)
{
    const ErrorCase& c = GetParam();
    EXPECT_NEAR(AeroplaneUserControl4Axis::attitudeError(c.axis, c.maxAngle, c.angle), c.expected, 1e-5f);
}

// 80° is 1.396 rad and is cut to 1; 40° is 0.698 rad and passes whole, or leaves 0.198 once the
// plane is already at 0.5.
INSTANTIATE_TEST_SUITE_P(Table, AttitudeError,
    ::testing::Values(ErrorCase { 0.0f, 80.0f, 0.2f, -0.2f }, // centred stick on a banked plane
        ErrorCase { 1.0f, 80.0f, 0.0f, 1.0f }, // 80° asked: saturated
        ErrorCase { -1.0f, 80.0f, 0.0f, -1.0f },
        ErrorCase { 0.5f, 80.0f, 0.0f, 40.0f * glm::pi<float>() / 180.0f },
        ErrorCase { 0.5f, 80.0f, 0.5f, 40.0f * glm::pi<float>() / 180.0f - 0.5f },
        ErrorCase { 0.0f, 80.0f, -2.0f, 1.0f }, ErrorCase { 1.0f, 0.0f, 0.0f, 0.0f }));

// A plane with its flight model and input, in the air without gravity, started by one frame.
class FlightInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllTypes(TypeRegistry::global());
        addPhysics(engine);
        addInput(engine);
        input = engine.service<VirtualInput>();
        SceneObject& plane = engine.world().createObject("Plane");
        plane.transform().setPosition({ 0.0f, 300.0f, 0.0f });
        body = &plane.addComponent<Rigidbody>();
        body->gravity = false;
        model = &plane.addComponent<AeroplaneController>();
        control = &plane.addComponent<AeroplaneUserControl4Axis>();
        // The input has found the model on its own object as soon as it is added, before any frame
        // runs; the tests below depend on that link.
        ASSERT_EQ(control->m_Aeroplane.get(), model);
        engine.runFrame(0.0f); // starts everything without a physics step
    }

    void step() { engine.runFrame(engine.time().fixedDeltaTime()); }

    Engine engine;
    VirtualInput* input = nullptr;
    Rigidbody* body = nullptr;
    AeroplaneController* model = nullptr;
    AeroplaneUserControl4Axis* control = nullptr;
};

TEST_F(FlightInputTest, ACentredStickRollsABankedPlaneBackWithTheWholeError)
{
    // A turn of -0.2 rad about z is a roll angle of +0.2 to the model, so the error for level
    // wings is 0 - 0.2.
    body->setRotation(Transform::quatFromEuler({ 0.0f, 0.0f, -glm::degrees(0.2f) }));
    step(); // the flight model measures the bank
    step(); // the input now asks for level wings
    EXPECT_NEAR(model->RollInput(), -0.2f, 1e-4f); // not the self-levelling -0.04
}

TEST_F(FlightInputTest, AxesReachMoveByName)
{
    input->setAxis("Mouse X", 1.0f);
    input->setAxis("Mouse Y", -0.25f);
    input->setAxis("Horizontal", -0.5f);
    input->setAxis("Vertical", 0.5f);
    control->m_AirBrakes = true;
    step();
    // Full stick asks for 80°, or 1.396 rad, which saturates to exactly 1. The pitch axis asks for
    // -20°, about -0.349 rad, and stays below the limit.
    EXPECT_EQ(model->RollInput(), 1.0f);
    EXPECT_NEAR(model->PitchInput(), -0.25f * 80.0f * glm::pi<float>() / 180.0f, 1e-5f);
    EXPECT_EQ(model->YawInput(), -0.5f);
    EXPECT_EQ(control->m_Yaw, -0.5f);
    EXPECT_EQ(model->ThrottleInput(), 0.5f); // the throttle rate passes unchanged
    EXPECT_EQ(control->m_Throttle, 0.5f);
    EXPECT_TRUE(model->AirBrakes());
}

TEST_F(FlightInputTest, ThePlayersStickSettingsStandBetweenTheAxesAndTheFlightModel)
{
    engine.prefs().setInt("InvertPitch", 1);
    // The setting is in percent: 20 means that deflections up to 0.2 give nothing and the
    // remaining 0.8 is stretched to full range.
    engine.prefs().setInt("StickDeadZone", 20);
    input->setAxis("Mouse Y", -0.25f);
    input->setAxis("Horizontal", 0.1f); // inside the dead zone
    input->setAxis("Vertical", 0.1f);
    step();
    // 0.05 / 0.8 = 0.0625, and 0.0625 × 80° = 5°, about 0.087 rad, positive because the axis was
    // negative before inversion.
    const float shapedPitch = (0.25f - 0.2f) / 0.8f; // stretched past the dead zone, then inverted
    EXPECT_NEAR(model->PitchInput(), shapedPitch * 80.0f * glm::pi<float>() / 180.0f, 1e-5f);
    EXPECT_EQ(model->YawInput(), 0.0f);
    EXPECT_EQ(model->ThrottleInput(), 0.1f); // the throttle is not a stick
}

TEST_F(FlightInputTest, ADisabledInputDoesNotFly)
{
    input->setAxis("Vertical", 1.0f);
    control->setEnabled(false);
    step();
    // The axis is at full, so a throttle still at zero shows that nothing was passed on.
    EXPECT_EQ(model->Throttle(), 0.0f);
}

} // namespace
} // namespace fg
