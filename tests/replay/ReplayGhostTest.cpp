/*
 * Flies the ghost of a made-up best run beside the player and checks where it is, what gap is
 * shown, and that it stays away outside time trials. The run moves at constant speed along z, so a
 * position converts directly into a time and back. load must come first in each test, because the
 * accessors dereference objects of the scene it loads. After that, runSeconds advances the engine
 * and the tests compare the ghost with the component's own clock.
 */
#include "replay/ReplayGhost.h"
#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "replay/ReplayLibrary.h"
#include "replay/ReplayRecorder.h"
#include "state/PrefKeys.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

constexpr float kSpeed = 50.0f; // m/s along +z, from the first step on

// A best time-trial run that flew straight along +z at 20 m height for 10 s.
ReplayFile straightRun(int buildIndex)
{
    ReplayFile run;
    run.buildIndex = buildIndex;
    run.mode = ReplayFile::Mode::TimeTrial;
    run.outcome = ReplayFile::Outcome::Cleared;
    run.firstPoseStep = 1;
    run.poseEvery = 5;
    // 101 poses make 100 intervals of five 0.02 s steps, which is 10 s. Each z comes from the
    // pose's own time, so the path is exact at the samples.
    for (int i = 0; i <= 100; ++i) {
        const float t = static_cast<float>(run.poseSeconds(static_cast<std::size_t>(i)));
        run.poses.push_back({ { 10.0f, 20.0f, kSpeed * t }, glm::quat(1.0f, 0.0f, 0.0f, 0.0f) });
    }
    return run;
}

class ReplayGhostTest : public ::testing::Test {
protected:
    void load(bool timeTrial)
    {
        registerAllTypes(TypeRegistry::global());
        installServices(engine, true);
        ReplayRecorder::install(engine, dir.path());
        // The best run and the mode are in place before the scene loads, so the mission starts
        // with both. The run is saved in either mode, which leaves the preference as the only
        // difference between the tests.
        ASSERT_EQ(
            straightRun(4).save(ReplayLibrary(dir.path()).bestFile(4, ReplayFile::Mode::TimeTrial)), "");
        engine.prefs().setInt(PrefKeys::kTimeTrail, timeTrial ? 1 : 0);
        engine.scenes().mapIndex(4, FG_TEST_DATA "/fixtures/replay/WatchMission.json");
        ASSERT_FALSE(engine.scenes().loadIndexNow(4));
        // This scene asks to watch its own flight 1 s into the mission. The timer is switched off
        // because these tests run well past that.
        engine.world().find("/WatchTimer")->setActive(false);
    }
    void runSeconds(double seconds)
    {
        // Adding 0.5 rounds to the nearest frame, so 1.0 / 60.0 gives one frame even if the
        // product falls just under 1.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            engine.runFrame(1.0f / 60.0f);
        }
    }
    SceneObject& ghost() { return *engine.world().find("/Ghost"); }
    const std::string& gapText() { return engine.world().find("/Hud/Gap")->getComponent<Text>()->text; }
    ReplayGhost& component() { return *engine.world().find("/Replay")->getComponent<ReplayGhost>(); }

    TempFolder dir;
    Engine engine;
};

TEST_F(ReplayGhostTest, TheGhostFollowsTheBestTimeTrialPath)
{
    load(true);
    for (int second = 1; second <= 4; ++second) {
        runSeconds(1.0);
        ASSERT_TRUE(component().hasRun());
        ASSERT_TRUE(ghost().activeInHierarchy());
        const glm::vec3 at = ghost().transform().position();
        EXPECT_FLOAT_EQ(at.x, 10.0f);
        EXPECT_FLOAT_EQ(at.y, 20.0f);
        // Where the run was at this moment of its own clock.
        EXPECT_NEAR(at.z, kSpeed * static_cast<float>(component().seconds()), 0.01f) << second;
        EXPECT_NEAR(component().seconds(), second, 0.03);
    }
    // Past its end the ghost waits at the run's last pose.
    runSeconds(8.0);
    EXPECT_EQ(ghost().transform().position().z, straightRun(4).poses.back().position.z);
}

TEST_F(ReplayGhostTest, TheGapIsTheTimeBetweenTheGhostAndThePlayerAtTheSamePlace)
{
    load(true);
    runSeconds(3.0);
    SceneObject& plane = *engine.world().find("/Plane");
    // Where the ghost was 1 s ago: the player is 1 s behind.
    plane.transform().setPosition({ 10.0f, 20.0f, kSpeed * static_cast<float>(component().seconds() - 1.0) });
    runSeconds(1.0 / 60.0);
    ASSERT_TRUE(component().gap().has_value());
    // The tolerance covers the frame run after the move, in which the ghost's clock gains about
    // 0.017 s.
    EXPECT_NEAR(*component().gap(), 1.0, 0.06);
    EXPECT_EQ(gapText(), "+1.0 s");
    // Where the ghost will be in half a second: ahead.
    plane.transform().setPosition({ 12.0f, 20.0f, kSpeed * static_cast<float>(component().seconds() + 0.5) });
    runSeconds(1.0 / 60.0);
    EXPECT_NEAR(*component().gap(), -0.5, 0.06);
    EXPECT_EQ(gapText(), "-0.5 s");
}

TEST_F(ReplayGhostTest, OutsideTimeTrialsThereIsNoGhost)
{
    load(false);
    runSeconds(2.0);
    EXPECT_FALSE(component().hasRun());
    EXPECT_FALSE(ghost().activeInHierarchy());
    EXPECT_EQ(gapText(), "");
}

} // namespace
} // namespace fg
