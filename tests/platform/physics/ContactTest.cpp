/*
 * Checks which contact events reach which objects, in what order and at which step. A typical test
 * places colliders, puts a body or its carrier somewhere by hand, steps the engine and compares
 * the journal with an exact list of lines, so an extra, missing or reordered event fails it.
 * Trigger tests cover entering, staying and every tested way of leaving; collision tests cover
 * impact details and pairs that stay silent. The terrain tests check the clearance query directly
 * and then let bodies fall on the field.
 */
#include "ContactRecorder.h"

#include "platform/physics/TerrainCollider.h"

#include <btBulletDynamicsCommon.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace fg::test {
namespace {

/// A static trigger box made first (so its pairs list it first) and a ball body made second.
class TriggerTest : public PhysicsFixture, public ::testing::Test {
protected:
    TriggerTest()
    {
        // The box spans -1 to 1 on each axis and the ball starts with its surface no nearer than x
        // = -4.5, so a test begins with no overlap.
        SceneObject& t = box("Trigger", glm::vec3(0.0f), glm::vec3(2.0f));
        trigger = t.getComponent<BoxCollider>();
        trigger->trigger = true;
        t.addComponent<ContactRecorder>();
        SceneObject& b = sphere("Ball", { -5.0f, 0.0f, 0.0f }, 0.5f, true);
        ball = &b;
        ballCollider = b.getComponent<SphereCollider>();
        ballBody = b.getComponent<Rigidbody>();
        // Without gravity the ball stays where a test puts it, and each overlap follows from the
        // position alone.
        ballBody->gravity = false;
        b.addComponent<ContactRecorder>();
    }

    BoxCollider* trigger = nullptr;
    SceneObject* ball = nullptr;
    SphereCollider* ballCollider = nullptr;
    Rigidbody* ballBody = nullptr;
};

TEST_F(TriggerTest, EnterStayExitToBothSidesInOrder)
{
    step();
    EXPECT_TRUE(take().empty());
    ballBody->setPosition({ 0.5f, 0.0f, 0.0f });
    step();
    EXPECT_EQ(take(), (Lines { "Trigger:enter:Ball", "Ball:enter:Trigger" }));
    // Two steps give two full rounds of stays, one per step, with the trigger's side first in each
    // round.
    step(2);
    EXPECT_EQ(take(),
        (Lines { "Trigger:stay:Ball", "Ball:stay:Trigger", "Trigger:stay:Ball", "Ball:stay:Trigger" }));
    ballBody->setPosition({ 5.0f, 0.0f, 0.0f });
    step();
    EXPECT_EQ(take(), (Lines { "Trigger:exit:Ball", "Ball:exit:Trigger" }));
    step();
    EXPECT_TRUE(take().empty());
    // Back in: a new enter.
    ballBody->setPosition({ 0.0f, 0.0f, 0.0f });
    step();
    EXPECT_EQ(take(), (Lines { "Trigger:enter:Ball", "Ball:enter:Trigger" }));
}

TEST_F(TriggerTest, ExitsComeBeforeEntersAndStaysOrderedByPair)
{
    // Second carries no recorder, so its own side of the pair is silent and only the ball's line
    // appears below.
    SceneObject& second = box("Second", { 10.0f, 0.0f, 0.0f }, glm::vec3(2.0f));
    second.getComponent<BoxCollider>()->trigger = true;
    ballBody->setPosition({ 0.0f, 0.0f, 0.0f });
    step();
    take();
    // One move takes the ball out of the first box and into the second, so the exit and the enter
    // fall in the same step and their order can be compared.
    ballBody->setPosition({ 10.0f, 0.0f, 0.0f });
    step();
    EXPECT_EQ(take(), (Lines { "Trigger:exit:Ball", "Ball:exit:Trigger", "Ball:enter:Second" }));
}

TEST_F(TriggerTest, StaticTriggerIgnoresStaticColliders)
{
    // Wall lies wholly inside the trigger, but neither has a Rigidbody, so the pair must report
    // nothing. The ball is still far off at x = -5.
    box("Wall", { 0.0f, 0.0f, 0.0f }, glm::vec3(1.0f)).addComponent<ContactRecorder>();
    step(2);
    EXPECT_TRUE(take().empty());
}

/// How the ball stops being in the trigger, and who hears the exit.
struct LeaveCase {
    const char* name;
    // Takes the base fixture because TriggerLeaveTest is declared later and needs LeaveCase for
    // its own parameter type. The lambdas cast back down, which holds as long as only
    // TriggerLeaveTest passes itself in.
    std::function<void(TriggerTest&)> leave;
    Lines heard;

    // Makes GoogleTest print the case's name on failure, not the raw bytes of the struct.
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

// The public methods let the case lambdas, which are not members, act on the fixture's protected
// objects.
class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {
public:
    void deactivateBall() { ball->setActive(false); }
    void destroyBall() { world.destroy(*ball); }
    void disableBallCollider() { ballCollider->setEnabled(false); }
    void disableTrigger() { trigger->setEnabled(false); }
};

TEST_P(TriggerLeaveTest, PendingStaysEndWithOneExit)
{
    ballBody->setPosition({ 0.0f, 0.0f, 0.0f });
    // The first step enters and the second stays; both are discarded so that the list below holds
    // only what leaving causes.
    step(2);
    take();
    GetParam().leave(*this);
    // Three steps, where one would show the exit, so that a repeated exit or a leftover stay would
    // be caught too.
    step(3);
    EXPECT_EQ(take(), GetParam().heard);
}

// The expected lines differ by how the overlap ends. A deactivated ball hears nothing itself. A
// destroyed ball still gets one more round of stays, and then only the trigger hears the exit.
// When a collider is disabled both objects stay active and both hear it, the side that was
// switched off first.
INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaveTest,
    ::testing::Values(LeaveCase { "BallDeactivated",
                          [](TriggerTest& t) { static_cast<TriggerLeaveTest&>(t).deactivateBall(); },
                          Lines { "Trigger:exit:Ball" } },
        LeaveCase { "BallDestroyed", [](TriggerTest& t) { static_cast<TriggerLeaveTest&>(t).destroyBall(); },
            Lines { "Trigger:stay:Ball", "Ball:stay:Trigger", "Trigger:exit:Ball" } },
        LeaveCase { "BallColliderDisabled",
            [](TriggerTest& t) { static_cast<TriggerLeaveTest&>(t).disableBallCollider(); },
            Lines { "Ball:exit:Trigger", "Trigger:exit:Ball" } },
        LeaveCase { "TriggerDisabled",
            [](TriggerTest& t) { static_cast<TriggerLeaveTest&>(t).disableTrigger(); },
            Lines { "Trigger:exit:Ball", "Ball:exit:Trigger" } }),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, CallbackThatDisablesTheTriggerStopsTheRestOfItsEvents)
{
    ballBody->setPosition({ 0.0f, 0.0f, 0.0f });
    // The handler runs for every event the trigger's recorder hears, so it runs again during the
    // exit that it causes; disabling an already disabled collider must then add no second exit.
    trigger->object().getComponent<ContactRecorder>()->onEvent
        = [this](ContactRecorder&) { trigger->setEnabled(false); };
    step();
    // The trigger's side heard the enter and switched off: the exit follows at once, and the
    // ball's own enter (still queued) is dropped.
    EXPECT_EQ(take(), (Lines { "Trigger:enter:Ball", "Trigger:exit:Ball", "Ball:exit:Trigger" }));
    step();
    EXPECT_TRUE(take().empty());
}

class TriggerOnBodyTest : public PhysicsFixture, public ::testing::Test { };

TEST_F(TriggerOnBodyTest, ChildTriggerReportsToItsObjectAndTheBodysObject)
{
    // Pad spans x from 4.5 to 5.5.
    box("Pad", { 5.0f, 0.0f, 0.0f }, glm::vec3(1.0f)).addComponent<ContactRecorder>(); // static, solid
    SceneObject& craft = world.createObject("Craft");
    craft.addComponent<ContactRecorder>();
    auto& rb = craft.addComponent<Rigidbody>();
    rb.gravity = false;
    craft.addComponent<SphereCollider>().radius = 0.5f;
    SceneObject& zone = world.createObject("Zone", &craft);
    // With the craft at x = 3 the zone's centre lands on x = 5, the middle of the pad, while the
    // craft's sphere ends at 3.5, a metre short of it.
    zone.transform().setLocalPosition({ 2.0f, 0.0f, 0.0f });
    auto& sensor = zone.addComponent<BoxCollider>();
    sensor.trigger = true;
    zone.addComponent<ContactRecorder>();
    step(2);
    EXPECT_TRUE(take().empty()); // its own body is no overlap
    rb.setPosition({ 3.0f, 0.0f, 0.0f }); // the zone reaches the pad, the craft's sphere does not
    step();
    // The zone's overlap is told to the zone's object and also to the object holding the
    // Rigidbody. The pad hears once, with the zone as the other side.
    EXPECT_EQ(take(), (Lines { "Pad:enter:Zone", "Zone:enter:Pad", "Craft:enter:Pad" }));
    EXPECT_EQ(sensor.attachedRigidbody(), &rb);
}

/// A trigger with no body above it, carried by a plain parent that other code moves.
class CarriedTriggerTest : public PhysicsFixture, public ::testing::Test { };

TEST_F(CarriedTriggerTest, ItsBoxFollowsTheParentForRaysAndOverlaps)
{
    SceneObject& carrier = world.createObject("Carrier");
    SceneObject& zone = world.createObject("Zone", &carrier);
    auto& sensor = zone.addComponent<BoxCollider>();
    sensor.size = glm::vec3(2.0f);
    sensor.trigger = true;
    zone.addComponent<ContactRecorder>();
    SceneObject& ball = sphere("Ball", { 10.0f, 0.0f, 0.0f }, 0.5f, true);
    ball.getComponent<Rigidbody>()->gravity = false;
    ball.addComponent<ContactRecorder>();
    step(3); // long enough for the broadphase to file the zone among the things that keep still
    EXPECT_TRUE(take().empty());

    // Casts along z at the given x and tells whether the first thing hit is the sensor, which
    // shows where physics believes the box is.
    auto zoneOnRay = [&](float x) {
        const auto hit = physics.raycast({ x, 0.0f, -10.0f }, { 0.0f, 0.0f, 1.0f },
            std::numeric_limits<float>::infinity(), PhysicsWorld::kAllLayers, true);
        return hit && hit->collider == &sensor;
    };
    EXPECT_TRUE(zoneOnRay(0.0f));
    // Only the parent's transform changes and nothing tells the collider, so the step itself has
    // to pick up the new place.
    carrier.transform().setPosition({ 10.0f, 0.0f, 0.0f }); // over the ball
    step();
    EXPECT_EQ(take(), (Lines { "Zone:enter:Ball", "Ball:enter:Zone" }));
    EXPECT_TRUE(zoneOnRay(10.0f));
    EXPECT_FALSE(zoneOnRay(0.0f));
    // Lets the zone rest again before the second move, so that leaving is also tested from a
    // settled state.
    step(3);
    take();
    carrier.transform().setPosition({ 20.0f, 0.0f, 0.0f });
    step();
    EXPECT_EQ(take(), (Lines { "Zone:exit:Ball", "Ball:exit:Zone" }));
    EXPECT_TRUE(zoneOnRay(20.0f));
    EXPECT_FALSE(zoneOnRay(10.0f));
}

class CollisionTest : public PhysicsFixture, public ::testing::Test { };

TEST_F(CollisionTest, EnterOncePerContactStartWithImpactDetails)
{
    SceneObject& ground = box("Ground", { 0.0f, -0.5f, 0.0f }, { 10.0f, 1.0f, 10.0f });
    auto& groundHeard = ground.addComponent<ContactRecorder>();
    SceneObject& ball = sphere("Ball", { 0.0f, 1.5f, 0.0f }, 0.5f, true);
    auto& ballHeard = ball.addComponent<ContactRecorder>();
    auto& rb = *ball.getComponent<Rigidbody>();
    // The ball's underside starts at y = 1 and the ground's top is at y = 0. The fall takes about
    // 0.45 s, and the remaining steps would reveal a second start from a ball at rest.
    step(100); // falls 1 m, lands and rests: one contact start
    EXPECT_EQ(take(), (Lines { "Ground:collide:Ball", "Ball:collide:Ground" }));

    const Collision& c = ballHeard.last;
    EXPECT_EQ(c.collider, ground.getComponent<BoxCollider>());
    EXPECT_EQ(c.object, &ground);
    // The ground has no Rigidbody, so the ball's side gets null here, while the ground's side gets
    // the ball's body.
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f); // from the ground towards the ball
    EXPECT_NEAR(c.point.y, 0.0f, 0.05f);
    // Positive although the ball falls: it is the other side's velocity minus the listener's own,
    // 0 - (-4.43) m/s for the ball. The ground therefore sees the same value with the opposite
    // sign.
    EXPECT_NEAR(c.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 1.0f), 0.25f); // the speed it landed with
    EXPECT_EQ(groundHeard.last.rigidbody, &rb);
    EXPECT_NEAR(groundHeard.last.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(groundHeard.last.relativeVelocity.y, -c.relativeVelocity.y, 1e-5f);

    // Lifted and dropped again: a second start.
    rb.setPosition({ 0.0f, 1.5f, 0.0f });
    // Clears whatever speed the body has, so the second drop starts from rest like the first.
    rb.setVelocity(glm::vec3(0.0f));
    step(100);
    EXPECT_EQ(take(), (Lines { "Ground:collide:Ball", "Ball:collide:Ground" }));
}

TEST_F(CollisionTest, TriggersAndKinematicPairsDoNotCollide)
{
    // A spans -0.5 to 0.5 on x, so it overlaps both B (0 to 1) and C (-1 to 0) by half a metre.
    // Neither the kinematic pair nor the kinematic and static pair may report.
    SceneObject& a = box("A", glm::vec3(0.0f), glm::vec3(1.0f), true);
    a.getComponent<Rigidbody>()->kinematic = true;
    a.addComponent<ContactRecorder>();
    SceneObject& b = box("B", { 0.5f, 0.0f, 0.0f }, glm::vec3(1.0f), true);
    b.getComponent<Rigidbody>()->kinematic = true;
    box("C", { -0.5f, 0.0f, 0.0f }, glm::vec3(1.0f)); // static
    step(3);
    EXPECT_TRUE(take().empty());
}

/// Something crossing a large trigger box, deep inside it for most of the way: it is heard to
/// enter at the first step its shape overlaps the box, to stay at every step after, and to leave
/// at the first step it is clear, whatever carries it.
enum class Crossing { Ball, TwoBoxBody, CarriedTriggerBall, ZoneCarriedOverABall };

struct CrossingCase {
    const char* what;
    Crossing kind;
};

class LargeTriggerTest : public PhysicsFixture, public ::testing::TestWithParam<CrossingCase> { };

TEST_P(LargeTriggerTest, EntersStaysEveryStepAndLeavesOnTime)
{
    constexpr float kHalf = 5.0f; // the zone is a 10 m cube
    constexpr float kReach = 0.5f; // how far every mover's shape reaches along x from its centre
    SceneObject& carrier = world.createObject("Carrier");
    SceneObject& zone = box("Zone", glm::vec3(0.0f), glm::vec3(2.0f * kHalf));
    zone.getComponent<BoxCollider>()->trigger = true;
    zone.addComponent<ContactRecorder>();
    Transform* moved = nullptr;
    std::vector<std::string> parts;
    switch (GetParam().kind) {
    case Crossing::Ball:
        moved = &sphere("Ball", glm::vec3(0.0f), kReach, true).transform();
        parts = { "Ball" };
        break;
    case Crossing::TwoBoxBody: {
        SceneObject& craft = world.createObject("Craft");
        craft.addComponent<Rigidbody>();
        // The boxes sit apart along z only, so both reach 0.5 m along x and cross the zone's faces
        // in the same step. Each collider is heard under its own object's name.
        for (const char* name : { "Front", "Back" }) {
            SceneObject& part = box(name, glm::vec3(0.0f), glm::vec3(2.0f * kReach));
            part.transform().setParent(&craft.transform());
            part.transform().setLocalPosition({ 0.0f, 0.0f, name[0] == 'F' ? 0.8f : -0.8f });
        }
        moved = &craft.transform();
        // Kept in alphabetical order to match the sorting of the heard lines below.
        parts = { "Back", "Front" };
        break;
    }
    case Crossing::CarriedTriggerBall: {
        SceneObject& craft = world.createObject("Craft");
        craft.addComponent<Rigidbody>();
        // Both sides are triggers here; the zone must still hear the sensor because a body carries
        // it.
        SceneObject& sensor = sphere("Sensor", glm::vec3(0.0f), kReach);
        sensor.getComponent<SphereCollider>()->trigger = true;
        sensor.transform().setParent(&craft.transform());
        moved = &craft.transform();
        parts = { "Sensor" };
        break;
    }
    case Crossing::ZoneCarriedOverABall:
        // The roles are reversed: the ball's body stays at the origin and the zone, which has no
        // body, is moved through its parent.
        sphere("Ball", glm::vec3(0.0f), kReach, true);
        zone.transform().setParent(&carrier.transform());
        moved = &carrier.transform();
        parts = { "Ball" };
        break;
    }
    // Gravity would pull the movers down during the 56 steps and change the overlap, which is
    // computed from x alone.
    for (Component* c : world.findAll(typeOf<Rigidbody>())) {
        static_cast<Rigidbody*>(c)->gravity = false;
    }
    // 0.37 m a step from x = -10.2 never stops within 10 cm of where the shapes touch.
    const bool zoneMoves = GetParam().kind == Crossing::ZoneCarriedOverABall;
    bool inside = false;
    int stays = 0;
    // Shapes touch at |x| = 5.5. Step 12 is at x = -5.76 and still clear, step 13 at -5.39 enters,
    // step 42 at 5.34 is the last inside, and step 43 at 5.71 leaves.
    for (int k = 0; k <= 55; ++k) {
        const float x = -10.2f + 0.37f * static_cast<float>(k);
        // Moving the zone by -x gives the same distance between the two centres as moving the ball
        // by x, so one overlap formula serves every case.
        moved->setPosition({ zoneMoves ? -x : x, 0.0f, 0.0f });
        // The carrier has no Rigidbody and skips this. For the others, leftover velocity would
        // carry the body away from the x that the expectation uses.
        if (Rigidbody* rb = moved->object().getComponent<Rigidbody>()) {
            rb->setVelocity(glm::vec3(0.0f));
        }
        step();
        // Worked out from geometry and not from the engine, so it is an independent answer for
        // this step.
        const bool overlaps = std::abs(x) < kHalf + kReach;
        Lines expected;
        for (const std::string& part : parts) {
            if (overlaps) {
                expected.push_back("Zone:" + std::string(inside ? "stay:" : "enter:") + part);
            } else if (inside) {
                expected.push_back("Zone:exit:" + part);
            }
        }
        Lines heard;
        for (const std::string& line : take()) {
            // Searching backwards from position 0 can match only at the start, so this is a
            // starts-with test.
            if (line.rfind("Zone:", 0) == 0) {
                heard.push_back(line);
            }
        }
        // Compares the text from the last colon on, the other object's name. The order of two
        // parts within one step is thus left open.
        std::sort(heard.begin(), heard.end(), [](const std::string& a, const std::string& b) {
            return a.substr(a.rfind(':')) < b.substr(b.rfind(':'));
        });
        // Stops at the first wrong step, since the later ones would mostly repeat the same
        // failure.
        ASSERT_EQ(heard, expected) << GetParam().what << ", step " << k << " at x = " << x;
        // Reads inside before it is updated, so the entering step is not counted: 30 steps overlap
        // and 29 of them are stays.
        stays += overlaps && inside ? 1 : 0;
        inside = overlaps;
    }
    EXPECT_GT(stays, 20) << GetParam().what; // most of the crossing is deep inside
}

INSTANTIATE_TEST_SUITE_P(Movers, LargeTriggerTest,
    ::testing::Values(CrossingCase { "a ball body", Crossing::Ball },
        CrossingCase { "a body of two boxes", Crossing::TwoBoxBody },
        CrossingCase { "a trigger ball a body carries", Crossing::CarriedTriggerBall },
        CrossingCase { "the zone carried over a ball by its parent", Crossing::ZoneCarriedOverABall }));

TEST_F(TriggerTest, DisablingALargeTriggerWithABallDeepInsideEndsTheOverlapAtOnce)
{
    // The faces are now 10 m from the ball's centre, so the ball touches none of them.
    trigger->size = glm::vec3(20.0f);
    ballBody->setPosition(glm::vec3(0.0f));
    step(5);
    EXPECT_EQ(take().back(), "Ball:stay:Trigger");
    // No step follows before the check, so the exit has to be delivered within this call. The
    // trigger's own object is inactive by then and hears nothing.
    trigger->object().setActive(false);
    EXPECT_EQ(take(), (Lines { "Ball:exit:Trigger" }));
    step(3);
    EXPECT_TRUE(take().empty());
    // Switching back on starts a new overlap: an enter first, and stays only from the next step.
    trigger->object().setActive(true);
    step();
    EXPECT_EQ(take(), (Lines { "Trigger:enter:Ball", "Ball:enter:Trigger" }));
    step();
    EXPECT_EQ(take(), (Lines { "Trigger:stay:Ball", "Ball:stay:Trigger" }));
    // Disabling just the collider leaves its object active, so this time both sides hear the exit.
    // The ball then moves within the old box and must raise nothing more.
    trigger->setEnabled(false);
    ballBody->setPosition({ 1.0f, 0.0f, 0.0f });
    step(2);
    EXPECT_EQ(take(), (Lines { "Trigger:exit:Ball", "Ball:exit:Trigger" }));
}

/// A 100 m field with a single 10 m peak in the middle, its corner at (-50, 0, -50).
class TerrainPairTest : public PhysicsFixture, public ::testing::Test {
protected:
    TerrainPairTest()
    {
        SceneObject& land = world.createObject("Land");
        land.transform().setPosition({ -50.0f, 0.0f, -50.0f });
        terrain = &land.addComponent<TerrainCollider>();
        terrain->resolution = 9; // samples 12.5 m apart
        terrain->size = { 100.0f, 10.0f, 100.0f };
        std::vector<float> heights(81, 0.0f);
        // Index 40 is row 4, column 4 of the 9 by 9 samples. That is 4 * 12.5 = 50 m from the
        // corner, the world origin, and a height of 1 scales to size.y, 10 m.
        heights[4 * 9 + 4] = 1.0f;
        terrain->setHeights(heights);
        land.addComponent<ContactRecorder>();
    }

    TerrainCollider* terrain = nullptr;
};

TEST_F(TerrainPairTest, ABoxIsClearAboveOnlyOverGroundLowerThanItByTheClearance)
{
    const std::unique_ptr<btCollisionShape> shape = terrain->makeShape(glm::vec3(1.0f));
    // Bullet centres a height field on the middle of its height range, so ground from 0 to 10 m
    // has its centre at y = 5.
    const btTransform pose(btQuaternion::getIdentity(), btVector3(0.0f, 5.0f, 0.0f)); // Bullet's centre
    struct Case {
        const char* what;
        glm::vec3 min;
        glm::vec3 max;
        bool clear;
    };
    // With a clearance of 0.5 a bottom at 0.6 clears flat ground at 0, and one at 0.2 does not.
    // The box at 7 to 8 m shares the cell from 0 to 12.5 with the peak at its corner, so 0.6 is
    // too low there. At x = 80 the field, which ends at 50, has no ground to compare with.
    const Case cases[] = {
        { "over the peak, higher than it", { -1.0f, 12.0f, -1.0f }, { 1.0f, 13.0f, 1.0f }, true },
        { "over the peak, within the clearance", { -1.0f, 10.1f, -1.0f }, { 1.0f, 11.0f, 1.0f }, false },
        { "over the flat corner", { -45.0f, 0.6f, -45.0f }, { -40.0f, 1.0f, -40.0f }, true },
        { "touching the flat corner", { -45.0f, 0.2f, -45.0f }, { -40.0f, 1.0f, -40.0f }, false },
        { "low, a cell from the peak's slope", { 7.0f, 0.6f, 7.0f }, { 8.0f, 1.0f, 8.0f }, false },
        { "beside the field, lower than its ground", { 80.0f, -5.0f, 0.0f }, { 81.0f, 1.0f, 1.0f }, true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TerrainCollider::isClearAbove(*shape, pose, c.min, c.max, 0.5f), c.clear) << c.what;
    }
    const std::unique_ptr<btCollisionShape> box = std::make_unique<btBoxShape>(btVector3(1, 1, 1));
    // A shape that is not a terrain gets the answer false, so a caller never skips a pair because
    // of it.
    EXPECT_FALSE(TerrainCollider::isClearAbove(*box, pose, glm::vec3(0.0f), glm::vec3(1.0f), 0.5f));
}

TEST_F(TerrainPairTest, BodiesFallingOverItLandOnceAndRest)
{
    // A ball over the flat corner and a body of two boxes over the peak, both inside the field's
    // bounds from the start.
    SceneObject& ball = sphere("Ball", { -40.0f, 8.0f, -40.0f }, 0.5f, true);
    ball.addComponent<ContactRecorder>();
    SceneObject& craft = world.createObject("Craft");
    craft.transform().setPosition({ 0.0f, 14.0f, 0.0f });
    craft.addComponent<Rigidbody>();
    craft.addComponent<ContactRecorder>();
    for (float z : { -0.8f, 0.8f }) {
        SceneObject& part = box(z < 0.0f ? "Back" : "Front", glm::vec3(0.0f), glm::vec3(1.0f));
        part.transform().setParent(&craft.transform());
        part.transform().setLocalPosition({ 0.0f, 0.0f, z });
    }
    // The ball falls 7.5 m in about 1.2 s, well within the 3 s stepped here, which leaves time to
    // see it rest.
    step(150);
    Lines heard = take();
    const auto count = [&](const std::string& line) { return std::count(heard.begin(), heard.end(), line); };
    EXPECT_EQ(count("Ball:collide:Land"), 1);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    // At least one, not exactly one: the peak points into the 0.6 m gap between the boxes, where
    // the body may rock and start contact again.
    EXPECT_GE(count("Craft:collide:Land"), 1);
    EXPECT_GT(craft.transform().position().y, 9.0f); // on the peak, not through it
    EXPECT_LT(craft.transform().position().y, 11.5f);
}

} // namespace
} // namespace fg::test
