/*
 * Pins the order in which the engine calls behaviours, and checks object lookups, copies and scene
 * clearing. Recorder components and three small behaviours write lines such as "A:start" to the
 * fixture's journal through a static pointer; take() hands over the lines so far and empties it.
 * Tests mostly compare whole lists, so an extra or misplaced callback fails as surely as one left
 * out. A frame lasts 1/60 s and a physics step 0.02 s, so accumulated time decides which frames
 * hold a "fixed" line.
 */
#include "Recorder.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace fg::test {
namespace {

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Recorder::journal = &journal; }
    // GoogleTest calls this before it destroys the fixture, so the engine is torn down with the
    // pointer already null.
    void TearDown() override { Recorder::journal = nullptr; }

    Recorder& recorder(SceneObject& o, std::string label)
    {
        auto& r = o.addComponent<Recorder>();
        // On an active object awake and enable have already run by now, so those callbacks come
        // before the label is set. Tests that need the label in them add the recorder to an
        // inactive object.
        r.label = std::move(label);
        return r;
    }
    void frame() { engine.runFrame(1.0f / 60.0f); }
    // Leaves the journal empty, so the next expectation covers only what happened since this call.
    std::vector<std::string> take() { return std::exchange(journal, {}); }

    // Declared before the engine and so destroyed after it.
    std::vector<std::string> journal;
    Engine engine;
    World& world = engine.world();
};

using Lines = std::vector<std::string>;

// Behaviours with only some of the per-frame callbacks (the frame stops calling the empty ones).
class StartsOnly : public Behaviour {
public:
    // Writes the object's name through the journal pointer without a check, so these classes work
    // only while the fixture has set it.
    void start() override { Recorder::journal->push_back(object().name() + ":start"); }
    static void reflect(TypeBuilder<StartsOnly>& t) { t.name("StartsOnly").base<Behaviour>(); }
};
// Inherits start(), so it has two of the callbacks; StepsToo adds fixedUpdate() for three.
class UpdatesOnly : public StartsOnly {
public:
    void update() override { Recorder::journal->push_back(object().name() + ":update"); }
    static void reflect(TypeBuilder<UpdatesOnly>& t) { t.name("UpdatesOnly").base<StartsOnly>(); }
};
class StepsToo : public UpdatesOnly {
public:
    void fixedUpdate() override { Recorder::journal->push_back(object().name() + ":fixed"); }
    static void reflect(TypeBuilder<StepsToo>& t) { t.name("StepsToo").base<UpdatesOnly>(); }
};

TEST_F(LifecycleTest, AwakeEnableThenStartBeforeFirstUpdate)
{
    SceneObject& o = world.createObject("A");
    recorder(o, "A");
    EXPECT_EQ(take(), (Lines { "A:awake", "A:enable" }));
    frame();
    EXPECT_EQ(take(), (Lines { "A:start", "A:update", "A:late" })); // 1/60 s: short of a 0.02 s physics step
    frame();
    // Two frames make 0.033 s, enough for one step with 0.013 s left over. Frames 3 to 5 also hold
    // one step each, which the tests below count on.
    EXPECT_EQ(take(), (Lines { "A:fixed", "A:update", "A:late" }));
}

TEST_F(LifecycleTest, EachCallbackAClassHasRunsEveryFrameWhateverItLacks)
{
    world.createObject("S").addComponent<StartsOnly>();
    world.createObject("U").addComponent<UpdatesOnly>();
    world.createObject("F").addComponent<StepsToo>();
    frame(); // 1/60 s: no physics step yet
    // The frame goes callback by callback, not object by object: each start comes before the first
    // update, and within a callback the order is that of creation.
    EXPECT_EQ(take(), (Lines { "S:start", "U:start", "F:start", "U:update", "F:update" }));
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_EQ(take(), (Lines { "F:fixed", "U:update", "F:update" })) << "frame " << i + 2;
    }
    // One made later, of a class whose callbacks were already found missing, still starts.
    world.createObject("S2").addComponent<StartsOnly>();
    frame();
    // Only the first line is checked: the start comes ahead of the physics step and the updates of
    // this frame.
    EXPECT_EQ(take().front(), "S2:start");
}

TEST_F(LifecycleTest, ABehaviourLiveAgainRunsAfterThoseLiveBeforeItAndOnlyWhatItHas)
{
    auto& u1 = world.createObject("U1").addComponent<UpdatesOnly>();
    auto& s = world.createObject("S").addComponent<StartsOnly>();
    world.createObject("F").addComponent<StepsToo>();
    world.createObject("U2").addComponent<UpdatesOnly>();
    frame();
    frame();
    EXPECT_EQ(take(),
        (Lines { "U1:start", "S:start", "F:start", "U2:start", "U1:update", "F:update", "U2:update",
            "F:fixed", "U1:update", "F:update", "U2:update" }));
    u1.setEnabled(false);
    s.setEnabled(false);
    frame();
    EXPECT_EQ(take(), (Lines { "F:fixed", "F:update", "U2:update" }));
    // Enabling puts a behaviour at the end of the order, so U1 now updates after U2 although it
    // was made first. Neither gets a second start.
    s.setEnabled(true);
    u1.setEnabled(true);
    for (int i = 0; i < 2; ++i) {
        frame();
        EXPECT_EQ(take(), (Lines { "F:fixed", "F:update", "U2:update", "U1:update" })) << "frame " << i + 4;
    }
}

TEST_F(LifecycleTest, InactiveObjectGetsNothingUntilActivated)
{
    SceneObject& parent = world.createObject("P");
    // Switched off before the child exists, so the child is born inactive and its awake is held
    // back.
    parent.setActive(false);
    SceneObject& child = world.createObject("C", &parent);
    recorder(child, "C");
    frame();
    EXPECT_TRUE(take().empty());
    parent.setActive(true);
    EXPECT_EQ(take(), (Lines { "C:awake", "C:enable" }));
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(take(), (Lines { "C:disable", "C:enable" })); // awake only once
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwokenButNotStarted)
{
    SceneObject& o = world.createObject("R");
    // The object is off while the recorder is added and disabled; otherwise enable would already
    // have run.
    o.setActive(false);
    Recorder& r = recorder(o, "R");
    r.setEnabled(false);
    o.setActive(true);
    frame();
    EXPECT_EQ(take(), (Lines { "R:awake" }));
    r.setEnabled(true);
    // Enable follows at once from setEnabled(), while start waits for the next frame.
    EXPECT_EQ(take(), (Lines { "R:enable" }));
    frame();
    EXPECT_EQ(take().front(), "R:start");
    r.setEnabled(false);
    r.setEnabled(true);
    frame();
    EXPECT_EQ(
        take(), (Lines { "R:disable", "R:enable", "R:fixed", "R:update", "R:late" })); // no second start
}

TEST_F(LifecycleTest, DeactivatingItselfInOnEnableStopsTheRest)
{
    SceneObject& o = world.createObject("O");
    o.setActive(false);
    Recorder& first = recorder(o, "1");
    recorder(o, "2");
    first.onEnabled = [](Recorder& r) { r.object().setActive(false); };
    o.setActive(true);
    // The first behaviour's onEnable turns the object off again: the second is woken only later.
    EXPECT_EQ(take(), (Lines { "1:awake", "1:enable", "1:disable" }));
    frame();
    EXPECT_TRUE(take().empty());
    // Without this the hook would switch the object off again on the next activation.
    first.onEnabled = nullptr;
    o.setActive(true);
    // The first behaviour was already awoken and is only enabled; the second now gets the awake it
    // missed.
    EXPECT_EQ(take(), (Lines { "1:enable", "2:awake", "2:enable" }));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsBeforeItsFirstUpdate)
{
    SceneObject& spawner = world.createObject("S");
    Recorder& s = recorder(spawner, "S");
    frame();
    take();
    s.onUpdate = [this](Recorder& self) {
        // Clears the hook so that a single object is made, not one every frame.
        self.onUpdate = nullptr;
        recorder(world.createObject("N"), "N");
    };
    frame(); // 2/60 s: one physics step
    // The new object wakes inside the update pass but gets neither update nor late update in this
    // frame. Its start opens the next one, ahead of the physics step.
    EXPECT_EQ(take(), (Lines { "S:fixed", "S:update", "N:awake", "N:enable", "S:late" }));
    frame();
    EXPECT_EQ(
        take(), (Lines { "N:start", "S:fixed", "N:fixed", "S:update", "N:update", "S:late", "N:late" }));
}

TEST_F(LifecycleTest, ActivatedDuringFixedUpdateStartsBeforeUpdateInTheSameFrame)
{
    SceneObject& t = world.createObject("T");
    Recorder& rt = recorder(t, "T");
    SceneObject& l = world.createObject("L");
    l.setActive(false);
    recorder(l, "L");
    engine.time().setTimeScale(1.2f); // 1/50 s a frame: exactly one physics step each
    frame();
    take();
    rt.onFixed = [&](Recorder& self) {
        self.onFixed = nullptr;
        l.setActive(true);
    };
    frame();
    // L is live before the update pass begins, so it joins that pass, with its start directly
    // before its own update and after T's. It gets no fixed call for the step that woke it.
    EXPECT_EQ(take(),
        (Lines { "T:fixed", "L:awake", "L:enable", "T:update", "L:start", "L:update", "T:late", "L:late" }));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame)
{
    SceneObject& parent = world.createObject("P");
    SceneObject& child = world.createObject("C", &parent);
    Recorder& p = recorder(parent, "P");
    recorder(child, "C");
    frame();
    take();
    // A handle reads null once its object is gone, where a plain pointer would dangle.
    ObjectRef childRef(&child);
    p.onUpdate = [this](Recorder& self) { world.destroy(self.object()); };
    frame();
    // Still updated and late-updated in the frame of the destroy, then disabled and destroyed.
    EXPECT_EQ(take(),
        (Lines { "P:fixed", "C:fixed", "P:update", "C:update", "P:late", "C:late", "P:disable", "C:disable",
            "P:destroy", "C:destroy" }));
    EXPECT_EQ(childRef.get(), nullptr);
    EXPECT_EQ(world.find("/P"), nullptr);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyFromOnDestroyIsCarriedOutInTheSameFrame)
{
    SceneObject& a = world.createObject("A");
    SceneObject& b = world.createObject("B");
    recorder(b, "B");
    auto& ra = recorder(a, "A");
    frame();
    take();
    ObjectRef bRef(&b);
    // This request arrives from A's disable callback, while the destruction of A is being carried
    // out. The same frame must still deal with B, though the request came late.
    ra.onDisabled = [&](Recorder&) { world.destroy(b); };
    world.destroy(a);
    frame();
    EXPECT_EQ(bRef.get(), nullptr);
}

TEST_F(LifecycleTest, DestroyedComponentStopsAndItsHandleDies)
{
    SceneObject& o = world.createObject("O");
    Recorder& r = recorder(o, "R");
    AnyComponentRef ref(&r);
    // Takes away the component alone; its object lives on with an empty component list.
    world.destroy(r);
    frame();
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(o.components().size(), 0u);
    Lines lines = take();
    EXPECT_EQ(lines.back(), "R:destroy");
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDeactivates)
{
    SceneObject& off = world.createObject("Off");
    off.setActive(false);
    SceneObject& o = world.createObject("O");
    recorder(o, "O");
    take();
    o.transform().setParent(&off.transform());
    EXPECT_FALSE(o.activeInHierarchy());
    // Taking an inactive parent disables the behaviour at once, with no frame needed. The path
    // used by find() changes with it.
    EXPECT_EQ(take(), (Lines { "O:disable" }));
    EXPECT_EQ(world.find("/Off/O"), &o);
    // A null parent makes the object a root again, which also frees it from the inactive parent.
    o.transform().setParent(nullptr);
    EXPECT_TRUE(o.activeInHierarchy());
    EXPECT_EQ(world.find("/O"), &o);
}

TEST_F(LifecycleTest, ApplicationPauseReachesLiveBehavioursOnly)
{
    recorder(world.createObject("A"), "A");
    SceneObject& b = world.createObject("B");
    recorder(b, "B");
    b.setActive(false);
    // Drops the wake and disable lines, so only the pause calls remain to be compared.
    take();
    engine.setApplicationPaused(true);
    engine.setApplicationPaused(false);
    EXPECT_EQ(take(), (Lines { "A:pause", "A:resume" }));
}

// --- Lookups ------------------------------------------------------------------------------------

TEST_F(LifecycleTest, FirstActiveObjectWithTagFollowsActivationAndTagChanges)
{
    SceneObject& a = world.createObject("A");
    SceneObject& b = world.createObject("B");
    a.setTag("Plane");
    b.setTag("Plane");
    EXPECT_EQ(world.findWithTag("Plane"), &a);
    a.setActive(false);
    EXPECT_EQ(world.findWithTag("Plane"), &b);
    a.setActive(true);
    EXPECT_EQ(world.findWithTag("Plane"), &a); // earliest made first, whatever the activation order
    a.setTag("Water");
    EXPECT_EQ(world.findWithTag("Plane"), &b);
    EXPECT_EQ(world.findWithTag("Water"), &a);
    world.destroy(b);
    // Destruction waits for the end of a frame, so the lookup is checked only after one has run.
    frame();
    EXPECT_EQ(world.findWithTag("Plane"), nullptr);
    EXPECT_EQ(world.findWithTag("Nothing"), nullptr);
}

TEST_F(LifecycleTest, FirstComponentOfATypeIsActiveAndEnabled)
{
    SceneObject& a = world.createObject("A");
    SceneObject& b = world.createObject("B");
    Recorder& ra = recorder(a, "A");
    Recorder& rb = recorder(b, "B");
    EXPECT_EQ(world.findFirst<Recorder>(), &ra);
    ra.setEnabled(false);
    // A disabled component is passed over, and so is an enabled one on an inactive object, as the
    // next check shows.
    EXPECT_EQ(world.findFirst<Recorder>(), &rb);
    b.setActive(false);
    EXPECT_EQ(world.findFirst<Recorder>(), nullptr);
    ra.setEnabled(true);
    EXPECT_EQ(world.findFirst(typeOf<Behaviour>()), &ra); // found through a base type too
}

// --- Copies -------------------------------------------------------------------------------------

TEST_F(LifecycleTest, CopyRepointsReferencesIntoTheCopiedSubtree)
{
    SceneObject& outside = world.createObject("Outside");
    SceneObject& root = world.createObject("Plane");
    root.setTag("Template");
    SceneObject& wing = world.createObject("Wing", &root);
    Recorder& r = recorder(root, "R");
    Recorder& w = recorder(wing, "W");
    r.other = ObjectRef(&wing);
    r.peer = ComponentRef<Recorder>(&w);
    // The list holds the three cases that matter: a reference into the copied subtree, one leading
    // outside it, and an empty one.
    r.list = { ObjectRef(&wing), ObjectRef(&outside), ObjectRef() };
    w.other = ObjectRef(&outside);
    w.counter = 7;
    root.transform().setLocalPosition({ 1, 2, 3 });
    take();

    // The position given here replaces the template's own (1, 2, 3).
    SceneObject& copy = world.instantiate(root, glm::vec3(10, 0, 0), Transform::quatFromEuler({ 0, 90, 0 }));
    EXPECT_EQ(copy.name(), "Plane(Clone)");
    EXPECT_EQ(copy.tag(), "Template");
    // Only the root's name gains "(Clone)"; the child keeps its own, so its path differs just in
    // the first part.
    SceneObject* copiedWing = world.find("/Plane(Clone)/Wing");
    ASSERT_NE(copiedWing, nullptr);
    auto* cr = copy.getComponent<Recorder>();
    auto* cw = copiedWing->getComponent<Recorder>();
    EXPECT_EQ(cr->other.get(), copiedWing);
    EXPECT_EQ(cr->peer.get(), cw);
    EXPECT_EQ(cr->list[0].get(), copiedWing);
    EXPECT_EQ(cr->list[1].get(), &outside);
    EXPECT_EQ(cr->list[2].get(), nullptr);
    EXPECT_EQ(cw->other.get(), &outside); // leads outside: kept
    EXPECT_EQ(cw->counter, 7);
    EXPECT_NEAR(copy.transform().position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(copy.transform().eulerAngles().y, 90.0f, 1e-3f);
    // The copy wakes once it is complete, object by object from the root.
    EXPECT_EQ(take(), (Lines { "R:awake", "R:enable", "W:awake", "W:enable" }));
}

TEST_F(LifecycleTest, CopyOfAnInactiveTemplateStaysInactive)
{
    SceneObject& root = world.createObject("T");
    recorder(root, "T");
    root.setActive(false);
    take();
    SceneObject& copy = world.instantiate(root);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(take().empty());
    copy.setActive(true);
    // The copy gets its own awake, even though the template had been awoken before it was switched
    // off.
    EXPECT_EQ(take(), (Lines { "T:awake", "T:enable" }));
}

TEST_F(LifecycleTest, KeptObjectsSurviveClearScene)
{
    SceneObject& kept = world.createObject("Kept");
    world.createObject("Gone");
    world.keepAcrossLoads(kept);
    // Works at once, unlike destroy(): the lookups below run without a frame in between.
    world.clearScene();
    EXPECT_EQ(world.find("/Kept"), &kept);
    EXPECT_EQ(world.find("/Gone"), nullptr);
}

} // namespace
} // namespace fg::test
