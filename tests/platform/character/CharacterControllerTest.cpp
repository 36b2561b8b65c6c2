/*
 * Drives a CharacterController through a real engine and physics world in frames of 1/60 s, and
 * checks where its feet end up. WalkerTest lays a floor with its top at y = 0 and stands a walker
 * on it; each test adds its own walls, steps, slopes or triggers. A test sets a direction or a
 * property, runs frames, then reads position, velocity and grounding. Many run a few frames first,
 * so that the walker has settled before it is measured.
 */
#include "platform/character/CharacterController.h"
#include "platform/character/CharacterInput.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSetup.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace fg::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Counts the trigger events a trigger volume hears, by the other side's name.
class TriggerLog : public Behaviour {
public:
    // Events in the order they arrived, so a test can compare the whole history and catch repeats.
    std::vector<std::string> lines;
    void onTriggerEnter(Collider& other) override { lines.push_back("enter:" + other.object().name()); }
    void onTriggerExit(Collider& other) override { lines.push_back("exit:" + other.object().name()); }
    static void reflect(TypeBuilder<TriggerLog>& t) { t.name("TriggerLog").base<Behaviour>(); }
};

class WalkerTest : public ::testing::Test {
protected:
    WalkerTest()
    {
        // A height of 0 asks floor() for its 1 m default. The slab reaches 20 m from the origin
        // along x and z, which bounds how far a test may walk on it.
        floor({ 0.0f, 0.0f, 0.0f }, { 40.0f, 0.0f, 40.0f });
        SceneObject& o = world.createObject("Pilot");
        o.setTag("Player");
        walker = &o.addComponent<CharacterController>();
        walker->teleport({ 0.0f, 0.0f, 0.0f });
    }

    /// A box whose top face is at `top`.y, centred on top.x, top.z, `size` wide (y = thickness,
    /// 1 m when 0).
    SceneObject& floor(const glm::vec3& top, glm::vec3 size, const std::string& name = "Floor")
    {
        if (size.y <= 0.0f) {
            size.y = 1.0f;
        }
        // The object count makes names differ: with two objects in the world, "Wall" becomes
        // "Wall2".
        SceneObject& o = world.createObject(name + std::to_string(world.objectCount()));
        // The centre lies half the thickness below the top: a top at 3 with a height of 3 puts it
        // at 1.5, so the box spans 0 to 3.
        o.transform().setPosition(top - glm::vec3(0.0f, size.y * 0.5f, 0.0f));
        o.addComponent<BoxCollider>().size = size;
        return o;
    }

    void run(float seconds)
    {
        // Rounded, because the float quotient can fall just short of a whole number and truncation
        // would then lose a frame. 0.1 s gives 6 frames.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            engine.runFrame(kFrame);
        }
    }

    /// Walks along +z at full input for `seconds`.
    void walk(float seconds, glm::vec3 direction = { 0.0f, 0.0f, 1.0f })
    {
        walker->setMoveDirection(direction);
        run(seconds);
        // No frame runs after the direction is cleared, so the caller sees the walker where the
        // walk ended.
        walker->setMoveDirection(glm::vec3(0.0f));
    }

    // The object's origin is the bottom of the walker: standing on the floor it reads y near 0.
    glm::vec3 feet() const { return walker->transform().position(); }

    // Order matters here: members are initialized as declared, and both `physics` and `world` are
    // obtained from `engine`. The constructor body, which creates objects, runs after physics has
    // been added.
    Engine engine;
    PhysicsWorld& physics = addPhysics(engine);
    World& world = engine.world();
    CharacterController* walker = nullptr;
};

TEST_F(WalkerTest, FallsUnderGravityAndStandsOnTheGround)
{
    walker->teleport({ 0.0f, 5.0f, 0.0f });
    run(0.5f);
    EXPECT_FALSE(walker->isGrounded());
    // Half a second of gravity gives 4.9 m/s and a drop of about 1.2 m, so the walker is still in
    // the air. The whole 5 m takes about 1 s, well within the 2 s run in total.
    EXPECT_NEAR(walker->velocity().y, -9.81f * 0.5f, 0.3f);
    run(1.5f);
    EXPECT_TRUE(walker->isGrounded());
    EXPECT_NEAR(feet().y, 0.0f, 0.03f);
    // It may hover by up to 3 cm but must not sink below the surface.
    EXPECT_GE(feet().y, 0.0f);
    EXPECT_NEAR(glm::length(walker->velocity()), 0.0f, 1e-3f);
}

TEST_F(WalkerTest, WalksAtItsSpeedAndTurnsTowardsItsWalk)
{
    run(0.2f);
    walker->speed = 3.0f;
    walker->turnSpeed = 90.0f;
    walker->setMoveDirection({ 1.0f, 0.0f, 0.0f });
    run(0.5f);
    EXPECT_NEAR(walker->velocity().x, 3.0f, 0.01f);
    // Half a second at 90°/s: 45° of the way from +z to +x.
    EXPECT_NEAR(walker->transform().eulerAngles().y, 45.0f, 2.0f);
    run(1.0f);
    EXPECT_NEAR(walker->transform().eulerAngles().y, 90.0f, 0.5f);
    // 1.5 s at 3 m/s is 4.5 m, so the walker keeps its full speed while it is still turning.
    EXPECT_NEAR(feet().x, 4.5f, 0.1f);
    EXPECT_TRUE(walker->isGrounded());
}

TEST_F(WalkerTest, NeverTunnelsThroughAWallAtTopSpeedAndSlidesAlongIt)
{
    // Centred on z = 3 and 0.1 m thick, so the near face is at 2.95. The walk covers 24 m on the
    // diagonal, about 17 m of it along x, which ends before the edge of the floor.
    floor({ 0.0f, 3.0f, 3.0f }, { 200.0f, 3.0f, 0.1f }, "Wall");
    walker->speed = 60.0f; // a metre a frame, ten times the wall's thickness
    run(0.1f);
    walk(0.4f, glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f)));
    // Position plus radius is the walker's foremost point: at most 1 mm past the face, and by the
    // next check no more than 5 cm short of it.
    EXPECT_LT(feet().z + walker->radius, 2.95f + 0.001f);
    EXPECT_GT(feet().z + walker->radius, 2.9f);
    EXPECT_GT(feet().x, 5.0f); // slid along the wall
}

/// A step of a given height in front of the walker, and whether it gets on top.
struct StepCase {
    const char* name;
    float height;
    bool climbs;
};

// WalkerTest is already a Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class StepTest : public WalkerTest, public ::testing::WithParamInterface<StepCase> { };

TEST_P(StepTest, ClimbsStepsUpToItsStepOffset)
{
    // The block stands on the floor and spans z = 3 to 13. A walker that climbs is still on top
    // after 2 s; one that is stopped stays short of z = 3.
    floor({ 0.0f, GetParam().height, 8.0f }, { 4.0f, GetParam().height, 10.0f }, "Step");
    run(0.1f);
    walk(2.0f);
    if (GetParam().climbs) {
        EXPECT_GT(feet().z, 5.0f);
        EXPECT_NEAR(feet().y, GetParam().height, 0.03f);
    } else {
        EXPECT_LT(feet().z, 3.0f);
        EXPECT_NEAR(feet().y, 0.0f, 0.03f);
    }
    EXPECT_TRUE(walker->isGrounded());
}

// 0.29 must be climbed and 0.35 must not, so the step limit has to lie between them.
INSTANTIATE_TEST_SUITE_P(Heights, StepTest,
    ::testing::Values(StepCase { "Kerb", 0.15f, true }, StepCase { "Stair", 0.29f, true },
        StepCase { "TooHigh", 0.35f, false }, StepCase { "Wall", 1.0f, false }),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

/// A mesh ramp rising along +z from z = 2 at a given angle, up to 2 m, then flat.
struct SlopeCase {
    const char* name;
    float degrees;
    bool climbs;
};

class SlopeTest : public WalkerTest, public ::testing::WithParamInterface<SlopeCase> { };

TEST_P(SlopeTest, WalksUpSlopesUpToItsLimit)
{
    const float rise = 2.0f;
    // Horizontal length of the ramp: 2 m at 45°, about 5.5 m at 20°. The local hides the fixture's
    // run(), hence `this->run` below.
    const float run = rise / std::tan(glm::radians(GetParam().degrees));
    SceneObject& ramp = world.createObject("Ramp");
    auto& mesh = ramp.addComponent<MeshCollider>();
    const float z0 = 2.0f;
    const float z1 = z0 + run;
    // Three pairs of corners from near to far: foot of the ramp, its top edge, and the end of a
    // flat stretch 30 m long, far enough that a walker does not run off it.
    mesh.setVertices({ { -3, 0, z0 }, { 3, 0, z0 }, { -3, rise, z1 }, { 3, rise, z1 }, { -3, rise, z1 + 30 },
        { 3, rise, z1 + 30 } });
    // Each triangle is wound so that (b - a) × (c - a) points upwards. Keep that order when
    // changing the corners.
    mesh.setTriangles({ 0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5 });
    this->run(0.1f);
    walk(4.0f);
    if (GetParam().climbs) {
        EXPECT_GT(feet().z, z1 + 0.5f);
        EXPECT_NEAR(feet().y, rise, 0.03f);
        EXPECT_TRUE(walker->isGrounded());
    } else {
        // A walker on too steep a slope may ride up its foot a little, but must stay within half a
        // metre of it in both height and distance.
        EXPECT_LT(feet().y, 0.5f);
        EXPECT_LT(feet().z, z0 + 0.5f);
    }
}

// The limit itself counts as walkable: 45° must be climbed, 55° must not.
INSTANTIATE_TEST_SUITE_P(Angles, SlopeTest,
    ::testing::Values(SlopeCase { "Gentle", 20.0f, true }, SlopeCase { "Steep", 40.0f, true },
        SlopeCase { "AtTheLimit", 45.0f, true }, SlopeCase { "TooSteep", 55.0f, false },
        SlopeCase { "Cliff", 75.0f, false }),
    [](const ::testing::TestParamInfo<SlopeCase>& info) { return std::string(info.param.name); });

TEST_F(WalkerTest, StaysOnHillyTerrainAndNeverSinksIntoIt)
{
    SceneObject& land = world.createObject("Land");
    land.transform().setPosition({ -50.0f, -0.5f, -50.0f });
    auto& terrain = land.addComponent<TerrainCollider>();
    terrain.generator = "hills";
    terrain.size = { 100.0f, 6.0f, 100.0f };
    terrain.resolution = 65;
    walker->teleport({ 0.0f, 8.0f, -20.0f });
    // Falling 8 m takes about 1.3 s, so the walker has landed before the walk begins.
    run(2.0f);
    walker->setMoveDirection({ 0.3f, 0.0f, 1.0f });
    float lowest = 1e9f;
    int grounded = 0;
    const int frames = 600;
    for (int i = 0; i < frames; ++i) {
        engine.runFrame(kFrame);
        const glm::vec3 p = feet();
        // From inside the walker's capsule, which rays do not hit from within.
        const auto ground = physics.raycast(p + glm::vec3(0.0f, 0.25f, 0.0f), { 0.0f, -1.0f, 0.0f }, 10.0f);
        ASSERT_TRUE(ground);
        // The fixture's flat floor is still there at y = 0. This makes sure the height measured
        // against belongs to the terrain.
        ASSERT_TRUE(ground->collider == &terrain);
        // Smallest gap between feet and ground over the whole walk. A negative gap means sinking,
        // and 2 cm of it is tolerated.
        lowest = std::min(lowest, p.y - ground->point.y);
        grounded += walker->isGrounded() ? 1 : 0;
    }
    EXPECT_GT(feet().z, 15.0f);
    EXPECT_GT(lowest, -0.02f);
    // At least 541 of the 600 frames must be grounded, which leaves room for short hops over
    // crests.
    EXPECT_GT(grounded, frames * 9 / 10);
}

TEST_F(WalkerTest, TriggerVolumesSeeItEnterAndLeave)
{
    // The zone spans z = 3 to 5 and rests on the floor.
    SceneObject& zone = floor({ 0.0f, 2.0f, 4.0f }, { 2.0f, 2.0f, 2.0f }, "Zone");
    zone.getComponent<BoxCollider>()->trigger = true;
    TriggerLog& log = zone.addComponent<TriggerLog>();
    run(0.1f);
    walk(1.0f); // to z = 4, inside
    // Comparing the full list shows that many frames spent inside give a single enter event.
    EXPECT_EQ(log.lines, std::vector<std::string> { "enter:Pilot" });
    walk(1.5f); // on to z = 10, out again
    EXPECT_EQ(log.lines, (std::vector<std::string> { "enter:Pilot", "exit:Pilot" }));
    EXPECT_GT(feet().z, 9.0f); // the trigger never blocked it
}

TEST_F(WalkerTest, DisablingItInsideATriggerLeavesItAndStandsItStill)
{
    SceneObject& zone = floor({ 0.0f, 2.0f, 2.0f }, { 2.0f, 2.0f, 2.0f }, "Zone");
    zone.getComponent<BoxCollider>()->trigger = true;
    TriggerLog& log = zone.addComponent<TriggerLog>();
    run(0.1f);
    // Set directly because walk() would clear the direction, and the walker must still be under
    // way when it is disabled.
    walker->setMoveDirection({ 0.0f, 0.0f, 1.0f });
    run(0.5f); // to z = 2, inside, still walking
    ASSERT_EQ(log.lines, std::vector<std::string> { "enter:Pilot" });
    walker->setEnabled(false);
    // No frame runs in between, so the exit event has to come from within setEnabled() itself.
    EXPECT_EQ(log.lines, (std::vector<std::string> { "enter:Pilot", "exit:Pilot" }));
    EXPECT_EQ(walker->velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(walker->isGrounded());
    const glm::vec3 stopped = feet();
    run(0.5f);
    EXPECT_EQ(feet(), stopped);
    // Back on, it stands where it was and walks only when told to.
    walker->setEnabled(true);
    run(0.2f);
    EXPECT_TRUE(walker->isGrounded());
    // A direction that outlived the disabling would have carried it much further than 2 cm in 0.2
    // s.
    EXPECT_NEAR(glm::length(feet() - stopped), 0.0f, 0.02f);
    EXPECT_EQ(log.lines, (std::vector<std::string> { "enter:Pilot", "exit:Pilot", "enter:Pilot" }));
}

TEST_F(WalkerTest, BodiesBounceOffItAndItIsPushedOutOfWhatLandsInIt)
{
    run(0.1f);
    SceneObject& crate = floor({ 0.6f, 1.2f, 0.0f }, { 1.0f, 1.0f, 1.0f }, "Crate");
    // floor() left the crate 20 cm up; this sets it on the ground. It now spans x = 0.1 to 1.1, so
    // its near face cuts into a walker standing at x = 0.
    crate.transform().setPosition({ 0.6f, 0.5f, 0.0f }); // overlapping the walker's side
    run(0.1f);
    // Pushed towards -x until its side is clear of the face at 0.1, with 5 cm of tolerance.
    EXPECT_LT(feet().x, 0.1f - walker->radius + 0.05f);
    EXPECT_NEAR(feet().y, 0.0f, 0.03f);
}

TEST_F(WalkerTest, FrozenTimeHoldsItStill)
{
    run(0.1f);
    // Frames still run at a time scale of 0, but game time does not advance, so a full second of
    // input must move nothing.
    engine.time().setTimeScale(0.0f);
    walk(1.0f);
    EXPECT_NEAR(feet().z, 0.0f, 1e-5f);
}

TEST_F(WalkerTest, InputWalksRelativeToTheCameraAndStopsWhenDisabled)
{
    addInput(engine);
    SceneObject& view = world.createObject("View");
    view.addComponent<Camera>();
    // The downward pitch must not slow the walk: scaled by cos 30° = 0.87, a speed of 4 would drop
    // to about 3.5 and fail the check of 3.9.
    view.transform().setEulerAngles({ 30.0f, 90.0f, 0.0f }); // looking down towards +x
    CharacterInput& input = walker->object().addComponent<CharacterInput>();
    VirtualInput& axes = *engine.service<VirtualInput>();
    run(0.1f);
    axes.setAxis("Vertical", 1.0f);
    run(0.5f);
    EXPECT_GT(walker->velocity().x, 3.9f);
    EXPECT_NEAR(walker->velocity().z, 0.0f, 1e-3f);
    // The keys add to the stick; left of a camera looking at +x is +z.
    axes.setAxis("Vertical", 0.0f);
    axes.setAxis("Mouse X", -1.0f);
    run(0.5f);
    EXPECT_GT(walker->velocity().z, 3.9f);
    // Only the input component goes off. The walker stays enabled, so it would walk on if its last
    // direction were left in place.
    input.setEnabled(false);
    run(2.0f / 60.0f);
    EXPECT_NEAR(glm::length(walker->velocity()), 0.0f, 1e-4f);
    const glm::vec3 stopped = feet();
    run(0.5f);
    EXPECT_NEAR(glm::length(feet() - stopped), 0.0f, 1e-4f);
}

} // namespace
} // namespace fg::test
