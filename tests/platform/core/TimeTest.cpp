/*
 * Checks the engine's clock, fixed steps, delayed calls and frame routines by running frames of
 * 1/60 s. Recorder components write their callbacks into the fixture's journal, and the tests
 * count its lines or compare their order. Delayed calls follow scaled time and stop at time scale
 * zero, while routines go on. The frame counts are picked to land just before or after a due time,
 * so changing the frame length means working them out again.
 */
#include "Recorder.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace fg::test {
namespace {

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override { Recorder::journal = &journal; }
    // The journal pointer is static, so it must not outlive this fixture. It is cleared before the
    // engine member is destroyed, so callbacks during that teardown write nothing.
    void TearDown() override { Recorder::journal = nullptr; }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine.runFrame(1.0f / 60.0f);
        }
    }
    Recorder& make(const char* label)
    {
        auto& r = engine.world().createObject(label).addComponent<Recorder>();
        r.label = label;
        return r;
    }

    std::vector<std::string> journal;
    Engine engine;
};

TEST_F(TimeTest, ScaledTimeAndFixedStepsFollowTheTimeScale)
{
    Recorder& r = make("R");
    frames(60);
    EXPECT_NEAR(engine.time().time(), 1.0, 1e-6);
    // 60 frames of 1/60 s make 1 s, and 1 / 0.02 = 50, so some frames run no step.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "R:fixed"), 50); // 1 s of 0.02 s steps
    journal.clear();
    engine.time().setTimeScale(0.0f);
    frames(60);
    EXPECT_NEAR(engine.time().time(), 1.0, 1e-6);
    EXPECT_NEAR(engine.time().realTime(), 2.0, 1e-6);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "R:fixed"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "R:update"), 60); // frames go on
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.0f);
    engine.time().setTimeScale(-1.0f); // refused
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
    (void)r;
}

TEST_F(TimeTest, DeltaTimeInsideAStepIsTheFixedStep)
{
    Recorder& r = make("R");
    float seen = -1.0f;
    r.onFixed = [&](Recorder& self) { seen = self.engine().time().deltaTime(); };
    // One frame lasts 0.0167 s, less than a step; two make 0.0333 s, enough for the hook to run
    // once. Without a step, seen would stay -1.
    frames(2);
    EXPECT_FLOAT_EQ(seen, 0.02f);
}

TEST_F(TimeTest, DelayedCallsRunByDueTimeThenBySchedulingOrder)
{
    Recorder& a = make("A");
    Recorder& b = make("B");
    engine.schedule(b, "increment", 0.5);
    engine.schedule(a, "increment", 0.5);
    engine.schedule(a, "add", 0.25); // an int operation gets 0
    frames(14); // 14/60 s < 0.25
    auto calls = [&] {
        std::vector<std::string> out;
        for (const std::string& line : journal) {
            if (line.ends_with("increment") || line.ends_with("add")) {
                out.push_back(line);
            }
        }
        return out;
    };
    EXPECT_TRUE(calls().empty());
    // 30 frames in all reach 0.5 s, when both increments are due. B comes first because it was
    // scheduled first, although A was created first; the add was scheduled last but is due
    // earliest.
    frames(16);
    EXPECT_EQ(calls(), (std::vector<std::string> { "A:add", "B:increment", "A:increment" }));
    EXPECT_EQ(engine.scheduler().pending(), 0u);
}

TEST_F(TimeTest, DelayedCallsStandStillAtTimeScaleZero)
{
    Recorder& a = make("A");
    engine.schedule(a, "increment", 0.1);
    engine.time().setTimeScale(0.0f);
    // Ten seconds of real time pass, a hundred times the delay, and none of it counts.
    frames(600);
    EXPECT_EQ(a.counter, 0);
    engine.time().setTimeScale(1.0f);
    // 7/60 s is 0.117 s, past the delay of 0.1 s.
    frames(7);
    EXPECT_EQ(a.counter, 1);
}

TEST_F(TimeTest, RepeatingCallWithZeroFirstDelayRunsInTheSameFrame)
{
    Recorder& a = make("A");
    a.onStart = [](Recorder& self) { self.engine().scheduleRepeating(self, "increment", 0.0, 1.0); };
    frames(1);
    EXPECT_EQ(a.counter, 1); // at once: start, then the delayed calls of the same frame
    // The first call ran at 1/60 s, so the second is due at 61/60 s. Frame 60 is still too early
    // and frame 61 runs it; the 120 frames after that add the calls of frames 121 and 181.
    frames(59);
    EXPECT_EQ(a.counter, 1);
    frames(1);
    EXPECT_EQ(a.counter, 2);
    frames(120);
    EXPECT_EQ(a.counter, 4);
}

TEST_F(TimeTest, CallsToAGoneComponentAreSkippedAndUnknownNamesRefused)
{
    Recorder& a = make("A");
    engine.scheduleRepeating(a, "increment", 0.0, 0.1);
    engine.world().destroy(a.object());
    frames(30);
    // Even a repeating call leaves the queue once its component is gone, instead of being renewed
    // for ever.
    EXPECT_EQ(engine.scheduler().pending(), 0u);
    Recorder& b = make("B");
    Log::clearCaptured();
    EXPECT_FALSE(engine.schedule(b, "noSuchOperation", 0.0));
    EXPECT_TRUE(Log::capturedContains("noSuchOperation"));
}

TEST_F(TimeTest, NextDueIsTheEarliestPendingCallOfThatOperationOnThatComponent)
{
    Recorder& a = make("A");
    Recorder& b = make("B");
    EXPECT_FALSE(engine.scheduler().nextDue(a, "increment").has_value());
    const double now = engine.time().time();
    engine.schedule(a, "increment", 2.0);
    engine.scheduleRepeating(a, "increment", 0.5, 1.0);
    engine.schedule(a, "chain", 0.1);
    engine.schedule(b, "increment", 0.2);
    ASSERT_TRUE(engine.scheduler().nextDue(a, "increment").has_value());
    // The call scheduled later wins because 0.5 s is sooner than 2.0 s. A's "chain" at 0.1 s and
    // B's "increment" at 0.2 s are sooner still but do not match both the component and the
    // operation.
    EXPECT_DOUBLE_EQ(*engine.scheduler().nextDue(a, "increment"), now + 0.5);
    frames(60); // the repeating call has run once and is due again a period later
    ASSERT_TRUE(engine.scheduler().nextDue(a, "increment").has_value());
    // The period is added to the previous due time, 0.5 + 1.0, and not to the time of the frame
    // that ran the call, so repeats do not drift.
    EXPECT_DOUBLE_EQ(*engine.scheduler().nextDue(a, "increment"), now + 1.5);
    EXPECT_FALSE(engine.scheduler().nextDue(b, "increment").has_value());
}

TEST_F(TimeTest, CallsScheduledFromADueCallWaitForTheNextFrame)
{
    Recorder& a = make("A");
    Recorder& b = make("B");
    // A chain of zero delays advances once a frame instead of spinning inside one.
    engine.schedule(a, "chain", 0.0);
    engine.scheduleRepeating(b, "increment", 0.0, 0.0); // period 0: once a frame
    frames(5);
    EXPECT_EQ(a.counter, 5);
    EXPECT_EQ(b.counter, 5);
}

TEST_F(TimeTest, FrameRoutinesRunInRealTimeUntilTheyEnd)
{
    Recorder& a = make("A");
    int steps = 0;
    engine.time().setTimeScale(0.0f);
    // Returning true asks for another step. Steps 1 to 3 do so and the fourth returns false, so
    // the routine ends after three frames even though scaled time stands still.
    engine.startRoutine(a, [&] { return ++steps < 4; });
    EXPECT_EQ(steps, 1); // the first step runs at once
    frames(10);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(engine.routines().running(), 0u);
}

TEST_F(TimeTest, FrameRoutineEndsWithItsOwner)
{
    Recorder& a = make("A");
    int steps = 0;
    engine.startRoutine(a, [&] {
        ++steps;
        return true;
    });
    frames(2);
    // One step at the start and one in each of the two frames.
    EXPECT_EQ(steps, 3);
    a.object().setActive(false);
    frames(2);
    EXPECT_EQ(steps, 3);
    // Deactivating the owner ends the routine rather than pausing it.
    EXPECT_EQ(engine.routines().running(), 0u);
}

TEST_F(TimeTest, FrameOrderOfPhases)
{
    Recorder& a = make("A");
    // Gets the first-frame callbacks, such as start, out of the way.
    frames(1);
    journal.clear();
    // 1.2 / 60 s is 0.02 s, the length of a fixed step.
    engine.time().setTimeScale(1.2f); // exactly one physics step a frame
    engine.schedule(a, "increment", 0.0);
    engine.startRoutine(a, [&] {
        journal.push_back("routine");
        return true;
    });
    // Starting the routine has already run its first step and written a line, which must go before
    // the frame is recorded.
    journal.clear();
    frames(1);
    EXPECT_EQ(
        journal, (std::vector<std::string> { "A:fixed", "A:update", "A:increment", "routine", "A:late" }));
}

} // namespace
} // namespace fg::test
