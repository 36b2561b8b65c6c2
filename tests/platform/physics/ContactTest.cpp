#include "ContactRecorder.h"

#include <gtest/gtest.h>

#include <limits>

namespace fg::test {
namespace {

/// A static trigger box made first (so its pairs list it first) and a ball body made second.
class TriggerTest : public PhysicsFixture, public ::testing::Test {
protected:
    TriggerTest()
    {
        SceneObject& t = box("Trigger", glm::vec3(0.0f), glm::vec3(2.0f));
        trigger = t.getComponent<BoxCollider>();
        trigger->trigger = true;
        t.addComponent<ContactRecorder>();
        SceneObject& b = sphere("Ball", { -5.0f, 0.0f, 0.0f }, 0.5f, true);
        ball = &b;
        ballCollider = b.getComponent<SphereCollider>();
        ballBody = b.getComponent<Rigidbody>();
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
    SceneObject& second = box("Second", { 10.0f, 0.0f, 0.0f }, glm::vec3(2.0f));
    second.getComponent<BoxCollider>()->trigger = true;
    ballBody->setPosition({ 0.0f, 0.0f, 0.0f });
    step();
    take();
    ballBody->setPosition({ 10.0f, 0.0f, 0.0f });
    step();
    EXPECT_EQ(take(), (Lines { "Trigger:exit:Ball", "Ball:exit:Trigger", "Ball:enter:Second" }));
}

TEST_F(TriggerTest, StaticTriggerIgnoresStaticColliders)
{
    box("Wall", { 0.0f, 0.0f, 0.0f }, glm::vec3(1.0f)).addComponent<ContactRecorder>();
    step(2);
    EXPECT_TRUE(take().empty());
}

/// How the ball stops being in the trigger, and who hears the exit.
struct LeaveCase {
    const char* name;
    std::function<void(TriggerTest&)> leave;
    Lines heard;

    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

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
    step(2);
    take();
    GetParam().leave(*this);
    step(3);
    EXPECT_EQ(take(), GetParam().heard);
}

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
    box("Pad", { 5.0f, 0.0f, 0.0f }, glm::vec3(1.0f)).addComponent<ContactRecorder>(); // static, solid
    SceneObject& craft = world.createObject("Craft");
    craft.addComponent<ContactRecorder>();
    auto& rb = craft.addComponent<Rigidbody>();
    rb.gravity = false;
    craft.addComponent<SphereCollider>().radius = 0.5f;
    SceneObject& zone = world.createObject("Zone", &craft);
    zone.transform().setLocalPosition({ 2.0f, 0.0f, 0.0f });
    auto& sensor = zone.addComponent<BoxCollider>();
    sensor.trigger = true;
    zone.addComponent<ContactRecorder>();
    step(2);
    EXPECT_TRUE(take().empty()); // its own body is no overlap
    rb.setPosition({ 3.0f, 0.0f, 0.0f }); // the zone reaches the pad, the craft's sphere does not
    step();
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

    auto zoneOnRay = [&](float x) {
        const auto hit = physics.raycast({ x, 0.0f, -10.0f }, { 0.0f, 0.0f, 1.0f },
            std::numeric_limits<float>::infinity(), PhysicsWorld::kAllLayers, true);
        return hit && hit->collider == &sensor;
    };
    EXPECT_TRUE(zoneOnRay(0.0f));
    carrier.transform().setPosition({ 10.0f, 0.0f, 0.0f }); // over the ball
    step();
    EXPECT_EQ(take(), (Lines { "Zone:enter:Ball", "Ball:enter:Zone" }));
    EXPECT_TRUE(zoneOnRay(10.0f));
    EXPECT_FALSE(zoneOnRay(0.0f));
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
    step(100); // falls 1 m, lands and rests: one contact start
    EXPECT_EQ(take(), (Lines { "Ground:collide:Ball", "Ball:collide:Ground" }));

    const Collision& c = ballHeard.last;
    EXPECT_EQ(c.collider, ground.getComponent<BoxCollider>());
    EXPECT_EQ(c.object, &ground);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f); // from the ground towards the ball
    EXPECT_NEAR(c.point.y, 0.0f, 0.05f);
    EXPECT_NEAR(c.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 1.0f), 0.25f); // the speed it landed with
    EXPECT_EQ(groundHeard.last.rigidbody, &rb);
    EXPECT_NEAR(groundHeard.last.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(groundHeard.last.relativeVelocity.y, -c.relativeVelocity.y, 1e-5f);

    // Lifted and dropped again: a second start.
    rb.setPosition({ 0.0f, 1.5f, 0.0f });
    rb.setVelocity(glm::vec3(0.0f));
    step(100);
    EXPECT_EQ(take(), (Lines { "Ground:collide:Ball", "Ball:collide:Ground" }));
}

TEST_F(CollisionTest, TriggersAndKinematicPairsDoNotCollide)
{
    SceneObject& a = box("A", glm::vec3(0.0f), glm::vec3(1.0f), true);
    a.getComponent<Rigidbody>()->kinematic = true;
    a.addComponent<ContactRecorder>();
    SceneObject& b = box("B", { 0.5f, 0.0f, 0.0f }, glm::vec3(1.0f), true);
    b.getComponent<Rigidbody>()->kinematic = true;
    box("C", { -0.5f, 0.0f, 0.0f }, glm::vec3(1.0f)); // static
    step(3);
    EXPECT_TRUE(take().empty());
}

} // namespace
} // namespace fg::test
