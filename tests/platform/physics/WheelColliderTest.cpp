/*
 * Drives a simulated three-wheeled craft over a flat runway and checks that its wheels carry,
 * push, steer and brake it. WheeledCraft builds the scene in its constructor and keeps pointers to
 * the body and the wheels; the tests set torques, brakes or steering, advance time with step() and
 * read the outcome back through the same pointers. WheelColliderTest fixes the runway size, while
 * LargeRunwayTest takes it as a parameter. Motor torque is applied only after some steps have let
 * the craft settle.
 */
#include "ContactRecorder.h"

#include "platform/physics/WheelCollider.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace fg::test {
namespace {

/// A 1000 kg box on three wheels (nose wheel ahead, two main wheels behind) on a runway box of
/// size `runway`, its top at y = 0.
class WheeledCraft : public PhysicsFixture {
protected:
    explicit WheeledCraft(const glm::vec3& runway)
    {
        // The runway is 1 m thick and centred at y = -0.5, which puts its top at y = 0. The craft
        // starts at z = -150, so a 400 m runway leaves 50 m behind its centre and 350 m ahead.
        box("Runway", { 0.0f, -0.5f, 0.0f }, runway);
        SceneObject& craft = box("Craft", { 0.0f, 0.95f, -150.0f }, { 2.0f, 1.0f, 4.0f }, true);
        body = craft.getComponent<Rigidbody>();
        body->mass = 1000.0f;
        nose = &wheel(craft, "Nose", { 0.0f, -0.5f, 1.5f });
        left = &wheel(craft, "Left", { -1.0f, -0.5f, -1.0f });
        right = &wheel(craft, "Right", { 1.0f, -0.5f, -1.0f });
    }

    WheelCollider& wheel(SceneObject& craft, const std::string& name, const glm::vec3& at)
    {
        SceneObject& o = world.createObject(name, &craft);
        o.transform().setLocalPosition(at);
        auto& w = o.addComponent<WheelCollider>();
        // Radius and suspension travel add up to 0.5 m, while the wheel's origin starts 0.95 - 0.5
        // = 0.45 m above the runway, so the ground lies within that sum from the start.
        w.radius = 0.3f;
        w.suspensionDistance = 0.2f;
        return w;
    }
    float speed() const { return glm::length(body->velocity()); }

    Rigidbody* body = nullptr;
    WheelCollider* nose = nullptr;
    WheelCollider* left = nullptr;
    WheelCollider* right = nullptr;
};

class WheelColliderTest : public WheeledCraft, public ::testing::Test {
protected:
    WheelColliderTest()
        : WheeledCraft({ 40.0f, 1.0f, 400.0f })
    {
    }
};

TEST_F(WheelColliderTest, SettlesOnItsSuspension)
{
    step(150);
    EXPECT_TRUE(nose->isGrounded());
    EXPECT_TRUE(left->isGrounded());
    EXPECT_LT(speed(), 0.01f);
    // The three loads carry the weight; the box itself stays off the runway.
    EXPECT_NEAR(nose->load() + left->load() + right->load(), 1000.0f * 9.81f, 50.0f);
    // The box is 1 m high, so taking 0.5 from its centre gives the height of its underside.
    EXPECT_GT(body->transform().position().y - 0.5f, 0.1f);
}

TEST_F(WheelColliderTest, RollsUnderMotorTorqueTurnsGentlyAndStopsWithBrakes)
{
    step(50);
    const float startZ = body->transform().position().z;
    // A torque of 600 at a radius of 0.3 m is ideally 2000 N per wheel, or 4 m/s² for 1000 kg: 18
    // m and 12 m/s after 3 s. The bounds below leave ample room for losses.
    left->motorTorque = 600.0f;
    right->motorTorque = 600.0f;
    step(150); // 3 s
    EXPECT_GT(body->transform().position().z - startZ, 8.0f);
    EXPECT_GT(body->velocity().z, 4.0f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 0.05f); // straight ahead
    EXPECT_GT(left->rpm(), 100.0f);

    nose->steerAngle = 3.0f;
    step(100);
    EXPECT_GT(body->velocity().x, 0.3f); // turned right
    EXPECT_GT(body->transform().up().y, std::cos(0.1f)); // and stayed upright (within 6°)
    nose->steerAngle = 0.0f;

    left->motorTorque = 0.0f;
    right->motorTorque = 0.0f;
    for (WheelCollider* w : { nose, left, right }) {
        w->brakeTorque = 2000.0f;
    }
    step(250);
    EXPECT_LT(speed(), 0.05f);
    const glm::vec3 stopped = body->transform().position();
    step(100);
    EXPECT_LT(glm::length(body->transform().position() - stopped), 0.02f);
}

TEST_F(WheelColliderTest, RollingResistanceAloneBringsItToRest)
{
    step(50);
    // Even without any loss, 3 m/s for 30 s covers 90 m, so the craft cannot run off the 400 m
    // runway.
    body->setVelocity({ 0.0f, 0.0f, 3.0f });
    step(1500); // 30 s of coasting
    EXPECT_LT(speed(), 0.05f);
}

TEST_F(WheelColliderTest, DisabledWheelDoesNothing)
{
    for (WheelCollider* w : { nose, left, right }) {
        w->setEnabled(false);
    }
    step(100);
    EXPECT_FALSE(nose->isGrounded());
    EXPECT_LT(body->transform().position().y, 0.55f); // sat down on its box
}

TEST_F(WheelColliderTest, WaterIsNoGroundForAWheel)
{
    // The layer changes before the first step, so no step sees the runway as ground for the
    // wheels.
    world.find("/Runway")->setLayer(engine.assets().layer("Water"));
    step(100);
    EXPECT_FALSE(nose->isGrounded());
    EXPECT_FALSE(left->isGrounded());
    EXPECT_LT(body->transform().position().y, 0.55f); // came down on its hull
}

/// However large the runway box, the wheels find it every step and carry the craft.
class LargeRunwayTest : public WheeledCraft, public ::testing::TestWithParam<glm::vec3> {
protected:
    // GetParam() is static, so it can be used here although the WheeledCraft base is built before
    // TestWithParam.
    LargeRunwayTest()
        : WheeledCraft(GetParam())
    {
    }
};

TEST_P(LargeRunwayTest, WheelsStayOnTheGround)
{
    step(100);
    left->motorTorque = 600.0f;
    right->motorTorque = 600.0f;
    int airborne = 0;
    for (int i = 0; i < 200; ++i) {
        step();
        for (WheelCollider* w : { nose, left, right }) {
            airborne += w->isGrounded() ? 0 : 1;
        }
    }
    EXPECT_EQ(airborne, 0);
    EXPECT_GT(body->transform().position().y - 0.5f, 0.1f); // still on its wheels
    EXPECT_GT(body->velocity().z, 4.0f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeRunwayTest,
    ::testing::Values(glm::vec3(40.0f, 1.0f, 2000.0f), glm::vec3(2000.0f, 1.0f, 2000.0f),
        glm::vec3(60.0f, 1.0f, 6000.0f), glm::vec3(6000.0f, 1.0f, 6000.0f)),
    [](const ::testing::TestParamInfo<glm::vec3>& info) {
        // The casts keep decimal points out of the name, which gtest does not accept: the first
        // case becomes "40x2000m".
        return std::to_string(static_cast<int>(info.param.x)) + "x"
            + std::to_string(static_cast<int>(info.param.z)) + "m";
    });

} // namespace
} // namespace fg::test
