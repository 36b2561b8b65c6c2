/*
 * Puts one mission clear per table row through ProgressRules::recordClear and compares the
 * counters and record left in the preferences. Starting values go straight into the inner store,
 * while the call goes through a wrapper that notes the peak written to each key. A counter that
 * overshoots its cap and is corrected afterwards therefore still fails. A separate test raises the
 * category counters step by step for allMissionsCleared.
 */
#include "state/ProgressRules.h"
#include "platform/prefs/MemoryPreferences.h"
#include "state/PrefKeys.h"
#include "state/SceneCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace fg {
namespace {

struct ClearCase {
    const char* name;
    PlaneCategory category;
    int buildIndex;
    bool timeTrial;
    int counterBefore;
    int timeTrialBefore;
    int counterAfter;
    int timeTrialAfter;
    bool recordWritten;
};

class ProgressRulesClear : public ::testing::TestWithParam<ClearCase> { };

/// A memory store that remembers the highest value each key was ever given.
class WatchedPreferences final : public Preferences {
public:
    int getInt(std::string_view key) const override { return store.getInt(key); }
    void setInt(std::string_view key, int value) override
    {
        // try_emplace leaves an existing entry alone, so the max below keeps the peak: writes of 6
        // and then 5 leave 6.
        auto [it, added] = highest.try_emplace(std::string(key), value);
        it->second = std::max(it->second, value);
        store.setInt(key, value);
    }
    bool hasKey(std::string_view key) const override { return store.hasKey(key); }
    void deleteAll() override { store.deleteAll(); }
    void beginBatch() override { store.beginBatch(); }
    void commitBatch() override { store.commitBatch(); }

    MemoryPreferences store;
    // Filled by setInt alone and untouched by deleteAll, so a peak outlives a wipe of the store.
    std::map<std::string, int> highest;
};

TEST_P(ProgressRulesClear, CountersAndRecord)
{
    const ClearCase& c = GetParam();
    const CategoryInfo& info = SceneCatalogue::info(c.category);
    WatchedPreferences watched;
    // Seeding through the wrapper instead would record the starting 9 of
    // CapAppliesToBothCountersInNormalMode as a peak and fail the check against the cap of 5.
    MemoryPreferences& prefs = watched.store;
    prefs.setInt(info.counterKey, c.counterBefore);
    prefs.setInt(info.timeTrialKey, c.timeTrialBefore);

    ProgressRules::recordClear(watched, info, c.buildIndex, c.timeTrial);
    // No counter is ever written above its cap.
    for (std::string_view key : { info.counterKey, info.timeTrialKey }) {
        // A key that recordClear did not write has no entry, which is not a failure.
        if (auto it = watched.highest.find(std::string(key)); it != watched.highest.end()) {
            EXPECT_LE(it->second, info.cap) << key;
        }
    }

    EXPECT_EQ(prefs.getInt(info.counterKey), c.counterAfter);
    EXPECT_EQ(prefs.getInt(info.timeTrialKey), c.timeTrialAfter);
    EXPECT_EQ(prefs.hasKey(info.recordKey(c.buildIndex)), c.recordWritten);
    if (c.recordWritten) {
        EXPECT_EQ(prefs.getInt(info.recordKey(c.buildIndex)), 1);
    }
    // Only the category's own keys change.
    EXPECT_EQ(prefs.values().size(), c.recordWritten ? 3u : 2u);
}

// A record is expected when the uncapped result exceeds the old counter. Small index 5 gives 6,
// above 5, so the record is written though the counter stays at 5; index 3 gives 4, so nothing
// changes. Cargo index 12 gives 4 and lifts the counter from 1 in one step.
INSTANTIATE_TEST_SUITE_P(Clears, ProgressRulesClear,
    ::testing::Values(ClearCase { "SmallFirst", PlaneCategory::Small, 1, false, 1, 1, 2, 1, true },
        ClearCase { "SmallLastCapped", PlaneCategory::Small, 5, false, 5, 1, 5, 1, true },
        ClearCase { "PassengerLastCapped", PlaneCategory::Passenger, 9, false, 4, 1, 4, 1, true },
        ClearCase { "SmallReplayChangesNothing", PlaneCategory::Small, 3, false, 5, 1, 5, 1, false },
        ClearCase { "PassengerReplayChangesNothing", PlaneCategory::Passenger, 6, false, 4, 1, 4, 1, false },
        ClearCase { "TimeTrialRaisesOnlyItsCounter", PlaneCategory::Small, 1, true, 5, 1, 5, 2, false },
        ClearCase { "TimeTrialLastCapped", PlaneCategory::Cargo, 13, true, 1, 4, 1, 4, false },
        ClearCase { "CargoSkippedAhead", PlaneCategory::Cargo, 12, false, 1, 1, 4, 1, true },
        ClearCase { "GoalOutsideItsRunIsCapped", PlaneCategory::Small, 17, false, 1, 1, 5, 1, true },
        ClearCase {
            "CapAppliesToBothCountersInNormalMode", PlaneCategory::Small, 1, false, 2, 9, 2, 5, false },
        ClearCase {
            "CapAppliesToBothCountersInTimeTrial", PlaneCategory::Passenger, 6, true, 7, 1, 4, 2, false }),
    [](const ::testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

TEST(ProgressRules, AllMissionsClearedNeedsEveryCategoryFull)
{
    MemoryPreferences prefs;
    EXPECT_FALSE(ProgressRules::allMissionsCleared(prefs));
    prefs.setInt(PrefKeys::kSmallClearedLevels, 5);
    prefs.setInt(PrefKeys::kPassengerClearedLevels, 4);
    prefs.setInt(PrefKeys::kCargoClearedLevels, 3);
    // Cargo at 3 is one short of its cap of 4, so two full categories are not enough.
    EXPECT_FALSE(ProgressRules::allMissionsCleared(prefs));
    prefs.setInt(PrefKeys::kCargoClearedLevels, 4);
    EXPECT_TRUE(ProgressRules::allMissionsCleared(prefs));
}

} // namespace
} // namespace fg
