/*
 * Checks the components that let a scene react without code of its own: a timed event calls
 * operations by name on other components, and a spawner copies objects. Bindings connect the two
 * sides, each naming a target, an operation and an optional number. Timing is tested by running
 * whole frames, the rest by direct calls.
 */
#include "platform/core/Engine.h"
#include "platform/events/ActiveSwitch.h"
#include "platform/events/Spawner.h"
#include "platform/events/TimeScaleControl.h"
#include "platform/events/TimedEvent.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

class SceneEventsTest : public ::testing::Test {
protected:
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine.runFrame(1.0f / 60.0f);
        }
    }
    Engine engine;
    // Refers into engine, so it has to be declared after it.
    World& world = engine.world();
};

TEST_F(SceneEventsTest, TimedEventFiresItsBindingsAfterItsDelayAndRepeats)
{
    SceneObject& panel = world.createObject("Panel");
    panel.setActive(false);
    SceneObject& o = world.createObject("Events");
    auto& sw = o.addComponent<ActiveSwitch>();
    sw.target = ObjectRef(&panel);
    // Kept inactive while the event is being set up, so that it starts with its delay, period and
    // bindings in place.
    o.setActive(false);
    auto& ev = o.addComponent<TimedEvent>();
    ev.delay = 0.5f;
    ev.repeat = true;
    ev.period = 0.25f;
    ev.onFire = { Binding { AnyComponentRef(&sw), "toggle", std::nullopt } };
    o.setActive(true);
    // Start runs at 1/60 s, so the event is due at 31/60 s, which is frame 31.
    frames(31); // armed at start in frame 1 (t = 1/60 s): due at 0.5 s after that
    EXPECT_EQ(ev.fired, 1);
    EXPECT_TRUE(panel.activeSelf());
    // 15 frames make the period of 0.25 s; the second toggle hides the panel again.
    frames(15);
    EXPECT_EQ(ev.fired, 2);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(SceneEventsTest, BindingsToMissingOperationsAreSkipped)
{
    SceneObject& o = world.createObject("Events");
    auto& control = o.addComponent<TimeScaleControl>();
    auto& ev = o.addComponent<TimedEvent>();
    ev.armOnStart = false;
    // The first binding names an operation that does not exist. It must not keep the second from
    // running, which sets 25 percent, a time scale of 0.25.
    ev.onFire = { Binding { AnyComponentRef(&control), "nothing", std::nullopt },
        Binding { AnyComponentRef(&control), "setPercent", 25 } };
    ev.fire();
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.25f);
}

TEST_F(SceneEventsTest, SpawnerCopiesAnInactiveOriginalActiveAtItsSpawnPoint)
{
    SceneObject& original = world.createObject("Crate");
    world.createObject("Lid", &original);
    original.setActive(false);
    SceneObject& point = world.createObject("Point");
    point.transform().setPosition({ 5, 6, 7 });
    auto& spawner = world.createObject("Spawner").addComponent<Spawner>();
    spawner.original = ObjectRef(&original);
    spawner.spawnPoint = ObjectRef(&point);
    spawner.spawn();
    spawner.spawn();
    ASSERT_TRUE(spawner.lastSpawned);
    // The copy is switched on although its original is not, and the original stays off.
    EXPECT_TRUE(spawner.lastSpawned->activeInHierarchy());
    EXPECT_EQ(spawner.lastSpawned->transform().position(), glm::vec3(5, 6, 7));
    // The copy brings its child along.
    EXPECT_EQ(spawner.lastSpawned->transform().childCount(), 1u);
    EXPECT_EQ(spawner.spawned, 2);
    EXPECT_FALSE(original.activeSelf());
}

} // namespace
} // namespace fg
