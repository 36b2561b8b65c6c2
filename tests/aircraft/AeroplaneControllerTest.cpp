/*
 * Tests the flight model by calling AeroplaneController::Move() and reading back its figures, the
 * heads-up texts and the rigid body. The fixture builds one started plane; a typical test sets the
 * body's speed, position or rotation, calls move() and checks the result. Forces and torques show
 * in the body only after a frame has run, so the lift and steering tests add runFrame(). Boost and
 * immobilising depend on elapsed time and use runSeconds(). The start-up tests build their own
 * engine, because they look at what the first frame does or leaves undone.
 */
#include "aircraft/AeroplaneController.h"
#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace fg {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A plane in the air (no gravity unless a test wants it) with the four heads-up read-outs and a
// ground shadow, started by one frame.
class FlightModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllTypes(TypeRegistry::global());
        addPhysics(engine);
        // The read-outs, the needle and their tags are in place before the frame that starts the
        // model.
        speedText = &hud("Speed", "SpeedText");
        warningText = &hud("Warning", "MaxAltitude");
        altitudeText = &hud("AltitudeText", "Altitude");
        SceneObject& needleObject = world().createObject("Needle");
        needleObject.setTag("SpeedometerNeedle");
        needle = &needleObject.transform();

        plane = &world().createObject("Plane");
        plane->transform().setPosition({ 0.0f, 500.0f, 0.0f });
        plane->addComponent<BoxCollider>().size = { 2.0f, 1.0f, 6.0f };
        body = &plane->addComponent<Rigidbody>();
        body->gravity = false;
        // Set before the model starts, because it takes the body's drag at the start as its base;
        // the drag test below counts on 0.1 and 0.05.
        body->drag = 0.1f;
        body->angularDrag = 0.05f;
        shadow = &world().createObject("Shadow", plane);
        model = &plane->addComponent<AeroplaneController>();
        model->PlaneShadow = shadow;
        engine.runFrame(kFrame);
        ASSERT_TRUE(model->hasStarted());
    }

    World& world() { return engine.world(); }

    Text& hud(const std::string& name, const std::string& tag)
    {
        SceneObject& o = world().createObject(name);
        o.setTag(tag);
        return o.addComponent<Text>();
    }

    // One flight step with idle inputs by default. No frame runs here, so the figures can be
    // checked before physics moves the body.
    void move(
        float roll = 0.0f, float pitch = 0.0f, float yaw = 0.0f, float throttle = 0.0f, bool brakes = false)
    {
        model->Move(roll, pitch, yaw, throttle, brakes);
    }

    // Runs whole frames until the engine clock has advanced by `seconds`, so it can overshoot by
    // up to a frame. The small margin keeps rounding in the clock from adding one frame too many.
    void runSeconds(double seconds)
    {
        const double end = engine.time().time() + seconds;
        while (engine.time().time() < end - 1e-9) {
            engine.runFrame(kFrame);
        }
    }

    Engine engine;
    Text* speedText = nullptr;
    Text* warningText = nullptr;
    Text* altitudeText = nullptr;
    Transform* needle = nullptr;
    SceneObject* plane = nullptr;
    SceneObject* shadow = nullptr;
    Rigidbody* body = nullptr;
    AeroplaneController* model = nullptr;
};

float degreesBetween(const glm::quat& a, const glm::quat& b)
{
    // A quaternion and its negative are the same rotation, hence the abs. The min keeps a dot
    // product rounded just above 1 from making acos return NaN.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// ---- Speed read-out and speedometer needle ---------------------------------------------------

struct SpeedCase {
    // World velocity; the plane is not rotated, so z is its forward speed. The read-out is 2 *
    // forward speed * changeSpeed cut to a whole number: 10.26 gives 20.52 and shows 20, and 50
    // with a factor of 2 gives 200. Backward flight shows 0.
    glm::vec3 velocity;
    float changeSpeed;
    int readout;
    const char* text;
    float needleDegrees;
};

class SpeedReadout : public FlightModelTest, public ::testing::WithParamInterface<SpeedCase> { };

TEST_P(SpeedReadout, ShowsTwiceTheForwardSpeedAndStopsTheNeedle)
{
    const SpeedCase& c = GetParam();
    model->ChangeSpeed = c.changeSpeed;
    body->setVelocity(c.velocity);
    move();
    EXPECT_EQ(model->Plane_Speed, c.readout);
    EXPECT_EQ(speedText->text, c.text);
    // The needle follows the whole-number read-out up to 263 degrees: 20.52 turns it by 20, and
    // 280 leaves it at 263. The turn is negative about z.
    const glm::quat expected = Transform::quatFromEuler({ 0.0f, 0.0f, -c.needleDegrees });
    EXPECT_LT(degreesBetween(needle->rotation(), expected), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Table, SpeedReadout,
    ::testing::Values(SpeedCase { { 0.0f, 0.0f, -50.0f }, 1.0f, 0, "0", 0.0f }, // straight backwards
        SpeedCase { { 0.0f, 0.0f, 131.6f }, 1.0f, 263, "263", 263.0f }, // at the needle's stop
        SpeedCase { { 0.0f, 0.0f, 140.0f }, 1.0f, 280, "280", 263.0f }, // the needle stays there
        SpeedCase { { 0.0f, 0.0f, 10.26f }, 1.0f, 20, "20", 20.0f }, // truncated, not rounded
        SpeedCase { { 30.0f, 0.0f, 40.0f }, 1.0f, 80, "80", 80.0f }, // sideways part ignored
        SpeedCase { { 0.0f, 0.0f, 50.0f }, 2.0f, 200, "200", 200.0f })); // ChangeSpeed scales it

// ---- Altitude read-outs, warning and shadow --------------------------------------------------

struct AltitudeCase {
    // The height is cut towards zero before it is tripled: 6.9 gives 6 and then 18, -0.5 gives 0,
    // and -1.2 gives -3. The rows also close in on two limits: the warning is off at 999.9 and on
    // at 1000.9, and the shadow shows at 6.9 but not at 7.
    float height;
    int readout;
    const char* text;
    bool warning;
    bool shadow;
};

class AltitudeReadout : public FlightModelTest, public ::testing::WithParamInterface<AltitudeCase> { };

TEST_P(AltitudeReadout, ShowsThreeTimesTheWholeMetres)
{
    const AltitudeCase& c = GetParam();
    body->setPosition({ 0.0f, c.height, 0.0f });
    move();
    EXPECT_EQ(model->Altitude_int, c.readout);
    EXPECT_EQ(altitudeText->text, c.text);
    // The text component is what gets switched; its object must stay active.
    EXPECT_EQ(warningText->enabled(), c.warning);
    EXPECT_TRUE(warningText->object().activeSelf()); // only the text is switched
    EXPECT_EQ(shadow->activeSelf(), c.shadow);
}

INSTANTIATE_TEST_SUITE_P(Table, AltitudeReadout,
    ::testing::Values(AltitudeCase { 1000.9f, 3000, "3000", true, false },
        AltitudeCase { 999.9f, 2997, "2997", false, false }, AltitudeCase { -0.5f, 0, "0", false, true },
        AltitudeCase { -1.2f, -3, "-3", false, true }, AltitudeCase { 6.9f, 18, "18", false, true },
        AltitudeCase { 7.0f, 21, "21", false, false }));

TEST_F(FlightModelTest, OverWaterTheAltitudeIsTheProbeDistanceAndOtherLayersAreIgnored)
{
    SceneObject& sea = world().createObject("Sea");
    sea.setLayer(engine.assets().layer("Water"));
    sea.transform().setPosition({ 0.0f, -25.0f, 0.0f }); // surface at -20
    sea.addComponent<BoxCollider>().size = { 200.0f, 10.0f, 200.0f };
    SceneObject& cloud = world().createObject("Cloud"); // default layer, between plane and sea
    cloud.transform().setPosition({ 0.0f, 20.0f, 0.0f });
    cloud.addComponent<BoxCollider>().size = { 50.0f, 2.0f, 50.0f };
    body->setPosition({ 0.0f, 50.0f, 0.0f });
    engine.runFrame(kFrame);
    move();
    // From 50 down to the surface at -20 is 70, and the read-out is three times that. Had the
    // probe stopped at the cloud, whose top is at 21, it would give 29.
    EXPECT_NEAR(model->Altitude(), 70.0f, 1e-3f);
    EXPECT_EQ(model->Altitude_int, 210);

    // Less than 10 m above the surface the probe starts inside the water and misses it.
    body->setPosition({ 0.0f, -15.0f, 0.0f });
    move();
    // With no water hit the altitude falls back to the plane's world height, here -15, although
    // the surface is only 5 below.
    EXPECT_FLOAT_EQ(model->Altitude(), -15.0f);
}

// ---- Attitude and self-levelling --------------------------------------------------------------

struct LevellingCase {
    glm::vec3 euler; ///< the plane's rotation, degrees
    // Stick inputs passed to move(). The expected angles further down are in radians, unlike the
    // rotation, and the last two fields are the inputs the model ends up using.
    float roll;
    float pitch;
    float rollAngle;
    float pitchAngle;
    float rollInput;
    float pitchInput;
};

class SelfLevelling : public FlightModelTest, public ::testing::WithParamInterface<LevellingCase> { };

TEST_P(SelfLevelling, IdleInputsLevelThePlaneAndOthersPassClamped)
{
    const LevellingCase& c = GetParam();
    body->setRotation(Transform::quatFromEuler(c.euler));
    move(c.roll, c.pitch);
    EXPECT_NEAR(model->RollAngle(), c.rollAngle, 1e-4f);
    EXPECT_NEAR(model->PitchAngle(), c.pitchAngle, 1e-4f);
    EXPECT_NEAR(model->RollInput(), c.rollInput, 1e-4f);
    EXPECT_NEAR(model->PitchInput(), c.pitchInput, 1e-4f);
}

// The rotations are given in degrees and the model reports radians, so the angles are converted
// here: 0.3 rad is about 17.2 degrees and 0.25 rad about 14.3.
const float kBank = glm::degrees(0.3f);
const float kNoseDown = glm::degrees(0.25f);

// With the stick idle the correction is -0.2 times the angle: a bank of 0.3 gives -0.06 and a
// nose-down pitch of 0.25 gives -0.05. The banked row adds nose-up input of half the squared sine
// of the bank, about 0.044.
INSTANTIATE_TEST_SUITE_P(Table, SelfLevelling,
    ::testing::Values(
        // Banked right by 0.3 rad (right wing down): roll back, and a little nose up for the turn.
        LevellingCase { { 0.0f, 0.0f, -kBank }, 0.0f, 0.0f, 0.3f, 0.0f, -0.06f,
            -std::abs(std::sin(0.3f) * std::sin(0.3f) * 0.5f) },
        // Nose down by 0.25 rad: pitch back up.
        LevellingCase { { kNoseDown, 0.0f, 0.0f }, 0.0f, 0.0f, 0.0f, 0.25f, 0.0f, -0.05f },
        // On another heading the same holds.
        LevellingCase { { kNoseDown, 130.0f, 0.0f }, 0.0f, 0.0f, 0.0f, 0.25f, 0.0f, -0.05f },
        // A touched stick wins over the levelling...
        LevellingCase { { 0.0f, 0.0f, -kBank }, 0.5f, -0.25f, 0.3f, 0.0f, 0.5f, -0.25f },
        // ...and is clamped to -1..1.
        LevellingCase { { 0.0f, 0.0f, 0.0f }, 3.0f, -7.0f, 0.0f, 0.0f, 1.0f, -1.0f }));

TEST_F(FlightModelTest, NoseStraightUpKeepsTheLastAttitude)
{
    body->setRotation(Transform::quatFromEuler({ 0.0f, 0.0f, -kBank }));
    move();
    // With the nose vertical the forward direction has no horizontal part, so there is no heading
    // to measure a bank against. The 0.3 from the step before must survive.
    body->setRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    move();
    EXPECT_NEAR(model->RollAngle(), 0.3f, 1e-4f);
    EXPECT_TRUE(std::isfinite(model->PitchAngle()));
}

// ---- Throttle, drag, thrust and torque --------------------------------------------------------

TEST_F(FlightModelTest, ThrottleIsARateAndClampsAtTheEnds)
{
    for (int i = 0; i < 100; ++i) { // 2 s at full rate
        move(0.0f, 0.0f, 0.0f, 1.0f);
    }
    // Each call adds 0.006 at full input, so 100 calls give 0.6. The engine power is that share of
    // the default maximum of 40.
    EXPECT_NEAR(model->Throttle(), 0.6f, 1e-4f);
    EXPECT_NEAR(model->EnginePower(), 0.6f * 40.0f, 1e-3f);
    move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(model->Throttle(), 0.6f, 1e-4f); // input 0 holds it
    for (int i = 0; i < 100; ++i) {
        move(0.0f, 0.0f, 0.0f, 1.0f);
    }
    // Another 100 calls would add up to 1.2, so this checks the upper clamp; the 400 calls below
    // would take off 2.4 and check the lower one.
    EXPECT_EQ(model->Throttle(), 1.0f);
    for (int i = 0; i < 400; ++i) {
        move(0.0f, 0.0f, 0.0f, -1.0f);
    }
    EXPECT_EQ(model->Throttle(), 0.0f);
}

TEST_F(FlightModelTest, AirBrakesTripleTheWholeLinearDrag)
{
    body->setVelocity({ 0.0f, 0.0f, 50.0f });
    move();
    // The speed adds 0.001 per unit to the starting drag: 0.1 + 0.05 = 0.15. The angular drag is
    // the starting value times the forward speed, 2.5 here.
    EXPECT_NEAR(body->drag, 0.1f + 50.0f * 0.001f, 1e-5f);
    EXPECT_NEAR(body->angularDrag, 0.05f * 50.0f, 1e-4f);
    move(0.0f, 0.0f, 0.0f, 0.0f, true);
    EXPECT_TRUE(model->AirBrakes());
    // 0.45, three times the base and the speed part together. The figure also shows that each step
    // works from the starting drag and not from what the last step left in the body.
    EXPECT_NEAR(body->drag, 3.0f * (0.1f + 50.0f * 0.001f), 1e-4f);
}

TEST_F(FlightModelTest, SlidingSidewaysGivesNoSteeringAndNoLift)
{
    body->setVelocity({ 40.0f, 0.0f, 0.0f });
    // Full stick on three axes, yet the motion is purely sideways: forward speed and aero factor
    // are 0, so neither torque nor lift may reach the body.
    move(1.0f, 1.0f, 1.0f);
    engine.runFrame(kFrame);
    EXPECT_EQ(model->ForwardSpeed(), 0.0f);
    EXPECT_EQ(model->AeroFactor(), 0.0f);
    EXPECT_LT(glm::length(body->angularVelocity()), 1e-6f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-6f);
}

TEST_F(FlightModelTest, ZeroLiftSpeedOfZeroMeansNoLiftRatherThanNaN)
{
    model->m_ZeroLiftSpeed = 0.0f;
    body->setVelocity({ 0.0f, 0.0f, 60.0f });
    move();
    engine.runFrame(kFrame);
    EXPECT_TRUE(std::isfinite(body->velocity().y));
    // Gravity is off in the fixture, so any vertical speed here would have to come from lift.
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-5f);
}

TEST_F(FlightModelTest, LiftPushesAMovingPlaneUpAndStickTorqueFollowsTheInputs)
{
    body->setVelocity({ 0.0f, 0.0f, 60.0f });
    move(1.0f, -1.0f); // roll right, nose up
    // Move() only hands forces and torques to the body; its velocities change when the frame runs
    // the physics.
    engine.runFrame(kFrame);
    EXPECT_GT(body->velocity().y, 0.0f);
    // Turned into the plane's own axes, so the signs below mean roll and pitch whatever its
    // attitude.
    const glm::vec3 spin = glm::inverse(body->rotation()) * body->angularVelocity();
    EXPECT_LT(spin.z, 0.0f); // right wing going down
    EXPECT_LT(spin.x, 0.0f); // nose going up
}

// ---- Boost ------------------------------------------------------------------------------------

struct BoostCase {
    // Category flags and the maximum engine power expected while boosting. Big is tested first,
    // then cargo, then small: all three set gives 40, cargo with small gives 35.
    bool big;
    bool cargo;
    bool small;
    float boosted;
};

class Boost : public FlightModelTest, public ::testing::WithParamInterface<BoostCase> { };

TEST_P(Boost, RaisesThePowerByCategoryAndDropsTo25SevenSecondsLater)
{
    const BoostCase& c = GetParam();
    model->BigAirplane = c.big;
    model->Cargo = c.cargo;
    model->SmallAirplane = c.small;
    // A value that none of the categories sets, so the row without a flag can show that the power
    // was kept.
    model->m_MaxEnginePower = 33.0f;
    model->Change_Speed();
    EXPECT_EQ(model->MaxEnginePower(), c.boosted);
    EXPECT_TRUE(model->isBoosting());
    // The two waits bracket the end of the boost: still on at 6.9 s, over by 7.05 s. It then drops
    // to the normal power and not back to the 33 it started from.
    runSeconds(6.9);
    EXPECT_EQ(model->MaxEnginePower(), c.boosted);
    runSeconds(0.15);
    EXPECT_EQ(model->MaxEnginePower(), AeroplaneController::kNormalEnginePower);
    EXPECT_FALSE(model->isBoosting());
}

INSTANTIATE_TEST_SUITE_P(Table, Boost,
    ::testing::Values(BoostCase { false, true, false, 35.0f }, BoostCase { true, false, false, 40.0f },
        BoostCase { false, false, true, 45.0f }, BoostCase { false, false, false, 33.0f }, // no flag: kept
        BoostCase { true, true, true, 40.0f }, BoostCase { false, true, true, 35.0f })); // first flag wins

TEST_F(FlightModelTest, SecondBoostCallEndsItAndTheFirstDelayEndsALaterBoost)
{
    model->Cargo = true;
    model->Change_Speed();
    runSeconds(1.0);
    // A second call during a boost ends it at once, but the delay started by the first call keeps
    // running.
    model->Change_Speed();
    EXPECT_EQ(model->MaxEnginePower(), 25.0f);
    EXPECT_FALSE(model->isBoosting());
    runSeconds(1.0);
    model->Change_Speed();
    EXPECT_EQ(model->MaxEnginePower(), 35.0f);
    // The third call came at about 2 s, so this boost lasts only some 5 s: the first call's delay
    // runs out at 7 s and ends it.
    runSeconds(5.05); // 7 s after the first call
    EXPECT_EQ(model->MaxEnginePower(), 25.0f);
    EXPECT_FALSE(model->isBoosting());
}

TEST_F(FlightModelTest, BoostActsThroughEnginePowerAtTheNextStep)
{
    for (int i = 0; i < 100; ++i) {
        move(0.0f, 0.0f, 0.0f, 1.0f); // throttle 0.6
    }
    model->SmallAirplane = true;
    model->Change_Speed();
    // Change_Speed() raises only the maximum. The power is worked out in Move(), so it stays at 24
    // until the next step makes it 27.
    EXPECT_NEAR(model->EnginePower(), 0.6f * 40.0f, 1e-3f);
    move();
    EXPECT_NEAR(model->EnginePower(), 0.6f * 45.0f, 1e-3f);
}

// ---- Immobilised ------------------------------------------------------------------------------

// Moves the plane every physics step with the throttle wide open, as a player would.
class FullThrottle : public Behaviour {
public:
    // Runs on the physics step, so the throttle rises at its usual rate of 0.3 a second while a
    // test simply lets time pass.
    void fixedUpdate() override { object().getComponent<AeroplaneController>()->Move(0, 0, 0, 1, false); }
    static void reflect(TypeBuilder<FullThrottle>& t) { t.name("FullThrottle").base<Behaviour>(); }
};

TEST_F(FlightModelTest, ImmobilisedThrottleWindsDownWhateverThePlayerDoesAndTheBodyFreezes)
{
    plane->addComponent<FullThrottle>();
    // Gravity is on, so a body that was not truly frozen would be seen falling.
    body->gravity = true;
    // At 0.3 a second, 4 s is more than enough to reach full throttle.
    runSeconds(4.0);
    ASSERT_EQ(model->Throttle(), 1.0f);

    model->m_Immobilized = true;
    const double start = engine.time().time();
    // The freeze is delayed: the body is still free after 0.26 s and must be frozen by about 0.36
    // s.
    runSeconds(0.26);
    EXPECT_EQ(body->freezeMask(), 0u);
    runSeconds(0.1);
    EXPECT_EQ(body->freezeMask(), Rigidbody::kFreezeAll);
    // The player still asks for 1, but the model replaces it with -0.5 while immobilised.
    EXPECT_EQ(model->ThrottleInput(), -0.5f);
    const glm::vec3 frozenAt = body->position();
    runSeconds(1.0);
    EXPECT_EQ(body->position(), frozenAt);

    // Input of -0.5 lowers the throttle by 0.15 a second, so going from 1 to 0 takes about 6.67 s:
    // not quite done at 6.6 s, done at 6.8 s. The time already spent is subtracted, so frame
    // overshoot in the earlier waits does not add up.
    runSeconds(6.6 - (engine.time().time() - start));
    EXPECT_GT(model->Throttle(), 0.0f);
    runSeconds(0.2);
    EXPECT_EQ(model->Throttle(), 0.0f);
    EXPECT_EQ(model->Altitude_int, 3 * static_cast<int>(frozenAt.y)); // read-outs go on
}

TEST_F(FlightModelTest, ResetAndImmobilizeSwitchTheFlag)
{
    // Only the flag is looked at here; no step runs, so the body is not frozen.
    model->Immobilize();
    EXPECT_TRUE(model->m_Immobilized);
    model->Reset();
    EXPECT_FALSE(model->m_Immobilized);
}

// ---- Start-up ---------------------------------------------------------------------------------

TEST(FlightModelStart, GivesActiveWheelsTheirMotorTorqueAndTakesTheBodysDrag)
{
    registerAllTypes(TypeRegistry::global());
    Engine engine;
    addPhysics(engine);
    SceneObject& plane = engine.world().createObject("Plane");
    auto& body = plane.addComponent<Rigidbody>();
    body.drag = 0.2f;
    // Nose hangs two levels below the plane, so the search for wheels has to go deeper than direct
    // children.
    SceneObject& gear = engine.world().createObject("Gear", &plane);
    auto& nose = engine.world().createObject("Nose", &gear).addComponent<WheelCollider>();
    auto& main = plane.addComponent<WheelCollider>(); // on the plane itself, not on a child
    SceneObject& spare = engine.world().createObject("Spare", &gear);
    auto& stowed = spare.addComponent<WheelCollider>();
    // Made inactive before the first frame, so its wheel must be left out when the model starts.
    spare.setActive(false);
    auto& model = plane.addComponent<AeroplaneController>();
    engine.runFrame(kFrame);

    EXPECT_EQ(nose.motorTorque, 0.15f);
    EXPECT_EQ(main.motorTorque, 0.0f);
    EXPECT_EQ(stowed.motorTorque, 0.0f);
    body.setVelocity({ 0.0f, 0.0f, 10.0f });
    model.Move(0, 0, 0, 0, false);
    // The base is the 0.2 given to this body, plus 0.01 for a speed of 10.
    EXPECT_NEAR(body.drag, 0.2f + 10.0f * 0.001f, 1e-5f);
}

TEST(FlightModelStart, AFlightModelSwitchedOffAtTheStartStillFliesWithoutAHud)
{
    registerAllTypes(TypeRegistry::global());
    Engine engine;
    addPhysics(engine);
    SceneObject& plane = engine.world().createObject("Plane");
    auto& body = plane.addComponent<Rigidbody>();
    body.gravity = false;
    auto& model = plane.addComponent<AeroplaneController>();
    // Switched off before its first frame, so the model does not get its normal start. Move() must
    // still find what it needs, and must cope with a world that has no read-outs or needle.
    model.setEnabled(false);
    engine.runFrame(kFrame);
    ASSERT_FALSE(model.hasStarted());
    for (int i = 0; i < 50; ++i) {
        model.Move(0, 0, 0, 1, false);
        // Each call is followed by a frame so that the thrust can reach the body. At 0.006 a call
        // the throttle climbs to about 0.3.
        engine.runFrame(0.02f);
    }
    EXPECT_GT(model.Throttle(), 0.0f);
    EXPECT_GT(body.velocity().z, 0.0f);
}

} // namespace
} // namespace fg
