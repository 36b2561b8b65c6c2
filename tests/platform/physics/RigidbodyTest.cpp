/*
 * Steps single bodies by known amounts and compares velocity, pose and inertia with hand-worked
 * values, then checks freezing, kinematic motion, and bodies and colliders that join or leave the
 * simulation. Tests set up a body, apply forces or edit the scene, call step() and read the result
 * back; calls that act at once are checked without a step. Many expected values assume a fixed
 * step of kDt and exact formulas, so a change to the integration order shows up here. The last
 * test runs a whole pile twice and compares the poses bit for bit.
 */
#include "ContactRecorder.h"

#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <limits>

#include <cstring>

namespace fg::test {
namespace {

// Has to equal the time that one step() advances, since the expected values are computed from it.
constexpr float kDt = 0.02f;

class RigidbodyTest : public PhysicsFixture, public ::testing::Test {
protected:
    /// A 1 m cube body at the origin, in the air, with no drag unless a test sets it.
    Rigidbody& cube(float mass = 2.0f)
    {
        // The last argument asks for a Rigidbody, which is why the component pointer can be
        // dereferenced at once. Linear drag is left at its default, and tests that need some set
        // it themselves.
        SceneObject& o = box("Cube", glm::vec3(0.0f), glm::vec3(1.0f), true);
        auto& rb = *o.getComponent<Rigidbody>();
        rb.mass = mass;
        rb.angularDrag = 0.0f;
        return rb;
    }
};

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(RigidbodyTest, DragForceAndGravityOverOneStep)
{
    Rigidbody& rb = cube(2.0f);
    rb.drag = 0.5f;
    rb.setVelocity({ 4.0f, 0.0f, 0.0f });
    rb.addForce({ 2.0f, 0.0f, 0.0f });
    // Drag scales the old velocity before the force is added: 4 × 0.99 + 0.02 = 3.98. Damping
    // after the force would give 3.9798, which the tolerance of 1e-5 tells apart.
    step();
    // v = 4 × (1 − 0.5 × 0.02) + 2 / 2 × 0.02 along x; −9.81 × 0.02 along y.
    const glm::vec3 v(4.0f * (1.0f - 0.5f * kDt) + 1.0f * kDt, -9.81f * kDt, 0.0f);
    expectNear(rb.velocity(), v);
    // The position moves by the new velocity, 3.98 × 0.02 = 0.0796; using the velocity from before
    // the step would give 0.08.
    expectNear(rb.transform().position(), v * kDt);
    // A continuous force lasts one step only.
    rb.gravity = false;
    step();
    expectNear(rb.velocity(), glm::vec3(v.x * (1.0f - 0.5f * kDt), v.y * (1.0f - 0.5f * kDt), 0.0f));
}

TEST_F(RigidbodyTest, BodyWhoseStateOverflowsIsStoppedAndReportedOnce)
{
    // Lines captured from earlier tests would otherwise count towards the single report expected
    // below.
    Log::clearCaptured();
    Rigidbody& rb = cube();
    rb.gravity = false;
    // One good step first takes the body to z = 0.1, so "last good position" differs from the
    // origin and a reset to zero would be noticed.
    rb.setVelocity({ 0.0f, 0.0f, 5.0f });
    step();
    const glm::vec3 lastGood = rb.transform().position();
    for (int i = 0; i < 3; ++i) {
        // Set again on each pass because the step has zeroed the velocity. The body therefore
        // overflows three times, yet the report may appear once.
        rb.setVelocity({ std::numeric_limits<float>::infinity(), 1e20f, 0.0f });
        step();
        EXPECT_EQ(rb.transform().position(), lastGood);
        EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
    }
    const auto lines = Log::captured();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("reached a non-finite") != std::string::npos; }),
        1);
    EXPECT_TRUE(Log::capturedContains("error: physics: the body of /Cube reached a non-finite"));
}

TEST_F(RigidbodyTest, TorqueAndAngularDragOverOneStep)
{
    Rigidbody& rb = cube(2.0f);
    rb.gravity = false;
    expectNear(rb.inertiaTensor(), glm::vec3(2.0f / 6.0f)); // m (a² + a²) / 12 for a unit cube
    rb.addTorque({ 0.0f, 3.0f, 0.0f });
    step();
    // 3 / 0.3333 × 0.02 = 0.18 rad/s, which turns the cube by 0.18 × 0.02 = 0.0036 rad in the same
    // step. The next step leaves 0.18 × 0.98 = 0.1764, showing that the torque, like a force, does
    // not carry over.
    const float w = 3.0f / (2.0f / 6.0f) * kDt; // torque / inertia × dt
    expectNear(rb.angularVelocity(), glm::vec3(0.0f, w, 0.0f));
    EXPECT_NEAR(glm::angle(rb.transform().rotation()), w * kDt, 1e-5f);

    rb.angularDrag = 1.0f;
    step();
    expectNear(rb.angularVelocity(), glm::vec3(0.0f, w * (1.0f - kDt), 0.0f));
}

TEST_F(RigidbodyTest, RelativeForceUsesTheBodyAxes)
{
    Rigidbody& rb = cube(1.0f);
    rb.gravity = false;
    rb.setRotation(Transform::quatFromEuler({ 0.0f, 90.0f, 0.0f })); // forward is now +x
    // No step follows: a velocity change takes effect in the call itself and must use the rotation
    // set just before.
    rb.addRelativeForce({ 0.0f, 0.0f, 5.0f }, ForceMode::VelocityChange);
    expectNear(rb.velocity(), glm::vec3(5.0f, 0.0f, 0.0f));
    rb.addRelativeTorque({ 1.0f, 0.0f, 0.0f }, ForceMode::VelocityChange); // about local x = world −z
    expectNear(rb.angularVelocity(), glm::vec3(0.0f, 0.0f, -1.0f));
}

struct ForceModeCase {
    ForceMode mode;
    float expectedDeltaV; // for 2 N (N·s, m/s, m/s²) along x on a 2 kg body over one step
};

// The 2 kg body makes the four modes give four different results, 0.02, 0.04, 1 and 2 m/s, so no
// mode can pass for another by mixing up the mass or the time step.
class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceModeCase> { };

TEST_P(ForceModeTest, ChangesVelocityByMode)
{
    Rigidbody& rb = cube(2.0f);
    rb.gravity = false;
    rb.addForce({ 2.0f, 0.0f, 0.0f }, GetParam().mode);
    step();
    expectNear(rb.velocity(), glm::vec3(GetParam().expectedDeltaV, 0.0f, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
    ::testing::Values(ForceModeCase { ForceMode::Force, 2.0f / 2.0f * kDt },
        ForceModeCase { ForceMode::Acceleration, 2.0f * kDt },
        ForceModeCase { ForceMode::Impulse, 2.0f / 2.0f },
        ForceModeCase { ForceMode::VelocityChange, 2.0f }));

// The text read back has a fixed order, px py pz rx ry rz, whatever order was set, so "pz py"
// returns as "py pz". Naming all six axes reads back as "all".
struct FreezeCase {
    const char* text; // what is set
    const char* readBack; // what the field reads
};

class FreezeTest : public RigidbodyTest, public ::testing::WithParamInterface<FreezeCase> { };

TEST_P(FreezeTest, FrozenAxesKeepTheirValues)
{
    Rigidbody& rb = cube(1.0f);
    rb.transform().setPosition({ 1.0f, 2.0f, 3.0f });
    ASSERT_TRUE(rb.setFreeze(GetParam().text));
    EXPECT_EQ(rb.freezeText(), GetParam().readBack);
    const unsigned mask = rb.freezeMask();
    // One step before the reference pose is taken lets the position set above reach the body.
    // Frozen axes are then compared for exact equality, so even a tiny drift fails.
    step();
    const glm::vec3 p0 = rb.transform().position();
    const glm::quat q0 = rb.transform().rotation();
    for (int i = 0; i < 10; ++i) {
        // Pushed every way there is, also by setting velocities directly.
        rb.addForce({ 3.0f, 4.0f, 5.0f });
        rb.addTorque({ 0.3f, 0.4f, 0.5f });
        // Velocities set directly bypass forces, so freezing has to cancel them as well. Doing
        // this halfway leaves further steps in which a leak would move a frozen axis.
        if (i == 5) {
            rb.setVelocity({ 1.0f, 1.0f, 1.0f });
            rb.setAngularVelocity({ 1.0f, 1.0f, 1.0f });
        }
        step();
    }
    const glm::vec3 p = rb.transform().position();
    const glm::vec3 w = rb.angularVelocity();
    for (int axis = 0; axis < 3; ++axis) {
        // The shift relies on the X, Y and Z bits of each group being adjacent and in that order.
        // Unfrozen axes must move, which guards against a mask that freezes too much.
        if (mask & (Rigidbody::kFreezePositionX << axis)) {
            EXPECT_EQ(p[axis], p0[axis]) << "position axis " << axis;
        } else {
            EXPECT_NE(p[axis], p0[axis]) << "position axis " << axis;
        }
        if (mask & (Rigidbody::kFreezeRotationX << axis)) {
            EXPECT_EQ(w[axis], 0.0f) << "rotation axis " << axis;
        } else {
            EXPECT_GT(std::abs(w[axis]), 0.01f) << "rotation axis " << axis;
        }
    }
    const glm::quat q = rb.transform().rotation();
    if ((mask & Rigidbody::kFreezeRotation) == Rigidbody::kFreezeRotation) {
        EXPECT_EQ(q, q0);
    }
    if ((mask & Rigidbody::kFreezeRotation) == (Rigidbody::kFreezeRotationX | Rigidbody::kFreezeRotationZ)) {
        // Turning about y only: up stays up.
        expectNear(q * glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        EXPECT_NE(q, q0);
    }
}

INSTANTIATE_TEST_SUITE_P(Mixes, FreezeTest,
    ::testing::Values(FreezeCase { "none", "none" }, FreezeCase { "all", "all" }, FreezeCase { "px", "px" },
        FreezeCase { "pz py", "py pz" }, FreezeCase { "px py pz", "px py pz" }, FreezeCase { "ry", "ry" },
        FreezeCase { "rz rx", "rx rz" }, FreezeCase { "rx ry rz", "rx ry rz" },
        FreezeCase { "py rx rz", "py rx rz" }, FreezeCase { "px py pz rx ry rz", "all" }));

TEST_F(RigidbodyTest, FreezeFieldTakesTextOrAListAndRefusesUnknownNames)
{
    Rigidbody& rb = cube();
    const FieldInfo* field = rb.type().field("freeze");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->set(rb, Value(nlohmann::json::array({ "rz", "px" }))));
    EXPECT_EQ(field->get(rb), Value(nlohmann::json("px rz")));
    EXPECT_TRUE(field->set(rb, Value(std::string("all"))));
    EXPECT_EQ(rb.freezeMask(), Rigidbody::kFreezeAll);
    // Refusal is all or nothing: "px" is a valid name, but the unknown "qz" beside it must leave
    // the mask at "all" and not reduce it to px. The same holds for a list with a number in it.
    EXPECT_FALSE(field->set(rb, Value(nlohmann::json("px qz"))));
    EXPECT_FALSE(field->set(rb, Value(nlohmann::json::array({ "px", 3 }))));
    EXPECT_FALSE(field->set(rb, Value(nlohmann::json(7))));
    EXPECT_EQ(rb.freezeMask(), Rigidbody::kFreezeAll); // unchanged by the refused values
    EXPECT_TRUE(field->set(rb, Value(nlohmann::json(nullptr)))); // a scenario's unquoted none
    EXPECT_EQ(rb.freezeText(), "none");
}

TEST_F(RigidbodyTest, KinematicBodyReachesItsMoveTargetAndPushesWithoutBeingPushed)
{
    SceneObject& pusher = box("Pusher", { 0.0f, 0.0f, 0.0f }, glm::vec3(1.0f), true);
    auto& kin = *pusher.getComponent<Rigidbody>();
    kin.kinematic = true;
    SceneObject& ball = sphere("Ball", { 1.1f, 0.0f, 0.0f }, 0.5f, true);
    auto& rb = *ball.getComponent<Rigidbody>();
    rb.gravity = false;
    step();
    for (int i = 1; i <= 10; ++i) {
        // 0.05 m per step is 2.5 m/s. The pusher's face ends at 0.5 + 0.5 = 1.0, so the ball that
        // began at 1.1 has to be driven ahead of it. The pusher's position is compared exactly,
        // because contact must not hold a kinematic body back.
        kin.movePosition({ 0.05f * static_cast<float>(i), 0.0f, 0.0f });
        step();
        EXPECT_EQ(pusher.transform().position(), glm::vec3(0.05f * static_cast<float>(i), 0.0f, 0.0f));
    }
    EXPECT_GT(rb.velocity().x, 0.5f);
    EXPECT_GT(ball.transform().position().x, 1.3f);
}

TEST_F(RigidbodyTest, TransformMovedByOtherCodeMovesTheBody)
{
    Rigidbody& rb = cube();
    rb.gravity = false;
    step();
    // Writes to the Transform instead of the body; the step has to carry the new place into the
    // simulation, or it would overwrite the move with the old pose. The ray confirms that the
    // collider came along.
    rb.transform().setPosition({ 10.0f, 0.0f, 0.0f });
    step();
    expectNear(rb.position(), glm::vec3(10.0f, 0.0f, 0.0f));
    ASSERT_TRUE(physics.raycast({ 10.0f, 5.0f, 0.0f }, { 0.0f, -1.0f, 0.0f }));
}

TEST_F(RigidbodyTest, BodyAddedAtRunTimeJoinsAtOnceAndLeavesWhileInactive)
{
    box("Ground", { 0.0f, -1.0f, 0.0f }, { 20.0f, 1.0f, 20.0f });
    step();
    SceneObject& drop = world.createObject("Drop");
    drop.transform().setPosition({ 0.0f, 5.0f, 0.0f });
    auto& rb = drop.addComponent<Rigidbody>();
    drop.addComponent<SphereCollider>();
    // Checked before any step: adding the components alone must put the body and its collider into
    // the world, and the ray below must already find them.
    EXPECT_TRUE(rb.inWorld());
    auto hit = physics.raycast({ 0.0f, 10.0f, 0.0f }, { 0.0f, -1.0f, 0.0f });
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->object(), &drop);

    rb.setVelocity({ 0.0f, -1.0f, 0.0f });
    // Deactivating takes the collider out at once, so the same ray now reaches the ground. The
    // velocity set just before must survive until the object is active again.
    drop.setActive(false);
    EXPECT_FALSE(rb.inWorld());
    hit = physics.raycast({ 0.0f, 10.0f, 0.0f }, { 0.0f, -1.0f, 0.0f });
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "Ground");
    step(5);
    EXPECT_EQ(drop.transform().position(), glm::vec3(0.0f, 5.0f, 0.0f)); // not simulated while inactive

    drop.setActive(true);
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f, -1.0f, 0.0f)); // kept while away
    step();
    EXPECT_LT(drop.transform().position().y, 5.0f);

    world.destroy(drop);
    step();
    // The ground has a collider but no body, so after the destroy the counts must be 0 and 1.
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(physics.colliderCount(), 1u);
}

TEST_F(RigidbodyTest, ChildCollidersShapeTheBodyAndMoveWithIt)
{
    SceneObject& plane = world.createObject("Plane");
    auto& rb = plane.addComponent<Rigidbody>();
    rb.gravity = false;
    SceneObject& wing = world.createObject("Wing", &plane);
    wing.transform().setLocalPosition({ 3.0f, 0.0f, 0.0f });
    wing.addComponent<BoxCollider>().size = { 2.0f, 0.2f, 1.0f };
    step();
    // The mass sits 3 m out along x: turning about y or z is much harder than about x.
    EXPECT_GT(rb.inertiaTensor().y, 8.0f);
    EXPECT_LT(rb.inertiaTensor().x, 0.5f);

    rb.setVelocity({ 0.0f, 0.0f, 10.0f });
    // Five steps at 10 m/s move the plane 1 m along z. The wing then spans z = 0.5 to 1.5, so a
    // ray at z = 1 hits it, whereas it would have missed the wing's starting place.
    step(5);
    auto hit = physics.raycast({ 3.0f, 5.0f, 1.0f }, { 0.0f, -1.0f, 0.0f });
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->object(), &wing);
    EXPECT_EQ(hit->collider->attachedRigidbody(), &rb);
}

TEST_F(RigidbodyTest, ColliderMovedUnderABodyJoinsItAndLeavesItWhenMovedOut)
{
    Rigidbody& rb = cube(1.0f);
    rb.gravity = false;
    SceneObject& fin = box("Fin", { 0.0f, 3.0f, 0.0f }, glm::vec3(1.0f));
    step();
    EXPECT_EQ(fin.getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // The body is still at the origin and unrotated, so the fin stays 3 m up whether its world or
    // its local position is kept.
    world.reparent(fin, &rb.object());
    step();
    EXPECT_EQ(fin.getComponent<BoxCollider>()->attachedRigidbody(), &rb);
    EXPECT_GT(rb.inertiaTensor().x, 2.0f); // the fin sits 3 m up
    world.reparent(fin, nullptr);
    step();
    EXPECT_EQ(fin.getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // The inertia must return exactly to that of the lone cube, 1 / 6; a remnant of the fin would
    // leave it larger.
    expectNear(rb.inertiaTensor(), glm::vec3(1.0f / 6.0f));
}

/// Boxes tumbling onto a ground and into each other.
std::vector<float> runPile()
{
    // A fresh engine for each call, so the second run cannot inherit anything from the first
    // world.
    Engine engine;
    addPhysics(engine);
    World& world = engine.world();
    SceneObject& ground = world.createObject("Ground");
    ground.addComponent<BoxCollider>().size = { 30.0f, 1.0f, 30.0f };
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        SceneObject& o = world.createObject("Box" + std::to_string(i));
        o.transform().setPosition({ 0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i),
            0.2f * static_cast<float>(i % 4) });
        o.transform().setEulerAngles({ 10.0f * static_cast<float>(i), 7.0f * static_cast<float>(i), 0.0f });
        if (i % 2) {
            o.addComponent<BoxCollider>();
        } else {
            o.addComponent<SphereCollider>();
        }
        auto& rb = o.addComponent<Rigidbody>();
        rb.drag = 0.1f;
        rb.setAngularVelocity({ 0.5f, 0.0f, 0.1f * static_cast<float>(i) });
        bodies.push_back(&rb);
    }
    // 300 frames of 1/60 s make 5 s. The push goes round the twelve bodies in turn, so each gets
    // 25 of them at the same frames in both runs.
    for (int i = 0; i < 300; ++i) {
        bodies[static_cast<std::size_t>(i % 12)]->addForce({ 1.0f, 0.0f, -0.5f });
        engine.runFrame(1.0f / 60.0f);
    }
    std::vector<float> state;
    for (Rigidbody* rb : bodies) {
        const glm::vec3 p = rb->transform().position();
        const glm::quat q = rb->transform().rotation();
        state.insert(state.end(), { p.x, p.y, p.z, q.x, q.y, q.z, q.w });
    }
    return state;
}

TEST(PhysicsDeterminism, TwoIdenticalRunsGiveBitwiseEqualPoses)
{
    const std::vector<float> first = runPile();
    const std::vector<float> second = runPile();
    // Has to stop the test on a mismatch, because memcmp reads the first run's size from both
    // buffers. Comparing bytes is stricter than comparing floats: even 0 and -0 would differ.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // Each body writes seven values, position then rotation, so index 1 is the height of Box0. Two
    // runs that both fell through the ground would also be equal, and this check excludes that.
    EXPECT_GT(first[1], -0.1f); // the first box came to rest on the ground, not through it
}

} // namespace
} // namespace fg::test
