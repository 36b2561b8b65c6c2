/*
 * Checks that clearing a mission writes its progress as one batch, with and without a reward.
 * JournalPreferences stands in for the engine's store and passes calls on to a memory store,
 * noting writes made at batch depth 0 and commits that bring the depth back to 0. The test moves
 * the plane to set off the goal's trigger, then reads both the stored progress and the journal.
 */
#include "app/GameTypes.h"
#include "app/Services.h"
#include "mission/LevelClear_Script.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fg {
namespace {

// A memory store that notes every write made outside a batch and every outermost commit.
class JournalPreferences final : public Preferences {
public:
    int getInt(std::string_view key) const override { return store_.getInt(key); }
    void setInt(std::string_view key, int value) override
    {
        if (store_.batchDepth() == 0) {
            writesOutsideABatch.emplace_back(key);
        }
        store_.setInt(key, value);
    }
    bool hasKey(std::string_view key) const override { return store_.hasKey(key); }
    void deleteAll() override { store_.deleteAll(); }
    void beginBatch() override { store_.beginBatch(); }
    void commitBatch() override
    {
        store_.commitBatch();
        // The depth is read after the commit, so an inner one adds nothing: with two batches open,
        // the first commit leaves depth 1 and adds 0, the second leaves 0 and adds 1.
        outermostCommits += store_.batchDepth() == 0 ? 1 : 0;
    }

    std::vector<std::string> writesOutsideABatch;
    int outermostCommits = 0;

private:
    MemoryPreferences store_;
};

class LevelClearTriggerBatch : public ::testing::TestWithParam<bool> { };

TEST_P(LevelClearTriggerBatch, EveryWriteOfAClearLandsInOneBatch)
{
    const bool reward = GetParam();
    registerAllTypes(TypeRegistry::global());
    Engine engine;
    installServices(engine, true);
    auto journal = std::make_unique<JournalPreferences>();
    // Taken before the move: the engine then owns the journal, but the object stays where it is
    // and the reference remains good.
    JournalPreferences& prefs = *journal;
    engine.setPreferences(std::move(journal));
    prefs.setInt("Smallplanes_ClearedLevels", 1);
    prefs.writesOutsideABatch.clear();
    engine.scenes().setContentRoot(FG_CONTENT_DIR);
    engine.scenes().mapIndex(1, FG_TEST_DATA "/fixtures/goals/GoalMission.json");
    const auto error = engine.scenes().loadIndexNow(1);
    ASSERT_FALSE(error.has_value()) << error->describe();
    engine.runFrame(1.0f / 60.0f);
    prefs.writesOutsideABatch.clear(); // what the scene stores as it starts is not part of a clear
    auto* goal = engine.world().find("/SmallGoal")->getComponent<LevelClear_Script>();
    ASSERT_NE(goal, nullptr);
    goal->isReward = reward;

    SceneObject* plane = engine.world().find("/Plane");
    ASSERT_NE(plane, nullptr);
    // Transform and body are moved alike, so the two agree on the position when the next frame
    // steps.
    plane->transform().setPosition(glm::vec3(0.0f));
    plane->getComponent<Rigidbody>()->setPosition(glm::vec3(0.0f));
    for (int i = 0; i < 3; ++i) {
        engine.runFrame(1.0f / 60.0f);
    }

    EXPECT_EQ(prefs.getInt("Smallplanes_ClearedLevels"), 2);
    EXPECT_EQ(prefs.getInt("SmallPlane1"), 1);
    EXPECT_EQ(prefs.getInt("Reward1"), reward ? 1 : 0);
    // The message is built only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(prefs.writesOutsideABatch.empty()) << "first: " << prefs.writesOutsideABatch.front();
    // Never reset since the journal was made, so this also demands that the scene's start
    // committed no batch of its own.
    EXPECT_EQ(prefs.outermostCommits, 1);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutReward, LevelClearTriggerBatch, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Reward" : "NoReward"; });

} // namespace
} // namespace fg
