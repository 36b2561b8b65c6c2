/*
 * Pins the mapping between scene build indices and missions, where the Small, Passenger and Cargo
 * runs start at 1, 6 and 10. Each table row goes from index to category and mission, and rows with
 * a category also go back to the index. The remaining tests fix the stored key strings and the
 * results for numbers outside a category's run.
 */
#include "state/SceneCatalogue.h"
#include "state/PrefKeys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace fg {
namespace {

struct IndexCase {
    int buildIndex;
    // Empty for an index that is no mission; the mission must then be 0 and the fields after it
    // are not read.
    std::optional<PlaneCategory> category;
    int mission;
    int counterAfterClear; ///< with the constants of the scene's own category
    int cap;
    const char* recordKey;
};

class SceneCatalogueRules : public ::testing::TestWithParam<IndexCase> { };

TEST_P(SceneCatalogueRules, CategoryMissionAndCounter)
{
    const IndexCase& c = GetParam();
    EXPECT_EQ(SceneCatalogue::categoryOf(c.buildIndex), c.category);
    EXPECT_EQ(SceneCatalogue::missionNumber(c.buildIndex), c.mission);
    // There is no category to look up here, and dereferencing the empty optional below would be
    // undefined.
    if (!c.category) {
        EXPECT_FALSE(SceneCatalogue::isMission(c.buildIndex));
        return;
    }
    const CategoryInfo& info = SceneCatalogue::info(*c.category);
    // This value is not yet capped: index 5 gives 6 although the Small cap is 5.
    EXPECT_EQ(info.counterAfterClear(c.buildIndex), c.counterAfterClear);
    EXPECT_EQ(info.cap, c.cap);
    EXPECT_EQ(info.recordKey(c.buildIndex), c.recordKey);
    EXPECT_EQ(SceneCatalogue::buildIndexOf(*c.category, c.mission), c.buildIndex);
}

INSTANTIATE_TEST_SUITE_P(BuildIndices, SceneCatalogueRules,
    ::testing::Values(IndexCase { -1, std::nullopt, 0, 0, 0, "" }, IndexCase { 0, std::nullopt, 0, 0, 0, "" },
        IndexCase { 1, PlaneCategory::Small, 1, 2, 5, "SmallPlane1" },
        IndexCase { 4, PlaneCategory::Small, 4, 5, 5, "SmallPlane4" },
        IndexCase { 5, PlaneCategory::Small, 5, 6, 5, "SmallPlane5" },
        IndexCase { 6, PlaneCategory::Passenger, 1, 2, 4, "PassengerPlane6" },
        IndexCase { 9, PlaneCategory::Passenger, 4, 5, 4, "PassengerPlane9" },
        IndexCase { 10, PlaneCategory::Cargo, 1, 2, 4, "CargoPlane10" },
        IndexCase { 13, PlaneCategory::Cargo, 4, 5, 4, "CargoPlane13" },
        IndexCase { 14, std::nullopt, 0, 0, 0, "" }, IndexCase { 17, std::nullopt, 0, 0, 0, "" }),
    [](const ::testing::TestParamInfo<IndexCase>& info) {
        // Test names may not contain a minus sign, so -1 becomes Minus1 while 13 becomes Index13.
        const int i = info.param.buildIndex;
        return (i < 0 ? "Minus" : "Index") + std::to_string(i < 0 ? -i : i);
    });

TEST(SceneCatalogue, CategoryConstantsNameTheirOwnKeys)
{
    const CategoryInfo& small = SceneCatalogue::info(PlaneCategory::Small);
    const CategoryInfo& passenger = SceneCatalogue::info(PlaneCategory::Passenger);
    const CategoryInfo& cargo = SceneCatalogue::info(PlaneCategory::Cargo);
    // Compared with literals because a changed spelling would no longer find values saved under
    // the old key.
    EXPECT_EQ(small.counterKey, "Smallplanes_ClearedLevels");
    EXPECT_EQ(small.timeTrialKey, "TimeTrailLockSmall");
    EXPECT_EQ(passenger.counterKey, "Passengerplanes_ClearedLevels");
    EXPECT_EQ(passenger.timeTrialKey, "TimeTrailLockPassenger");
    EXPECT_EQ(cargo.counterKey, "Cargoplanes_ClearedLevels");
    EXPECT_EQ(cargo.timeTrialKey, "TimeTrailLockCargo");
}

TEST(SceneCatalogue, MissionNumbersOutsideACategoryHaveNoBuildIndex)
{
    EXPECT_EQ(SceneCatalogue::buildIndexOf(PlaneCategory::Small, 0), std::nullopt);
    // Small has five missions and Cargo four, so 6 and 5 are the first numbers past their ends.
    EXPECT_EQ(SceneCatalogue::buildIndexOf(PlaneCategory::Small, 6), std::nullopt);
    EXPECT_EQ(SceneCatalogue::buildIndexOf(PlaneCategory::Cargo, 5), std::nullopt);
}

TEST(SceneCatalogue, AGoalOfOneCategoryInAnotherScene)
{
    // A small-plane goal placed in the scene of index 17 still computes i + 1.
    EXPECT_EQ(SceneCatalogue::info(PlaneCategory::Small).counterAfterClear(17), 18);
    // Cargo turns 10 into 2, an offset of -8, so 2 gives -6 with no lower clamp.
    EXPECT_EQ(SceneCatalogue::info(PlaneCategory::Cargo).counterAfterClear(2), -6);
    // Adding 1 to the largest int would overflow, so the result has to stay at that maximum.
    EXPECT_EQ(SceneCatalogue::info(PlaneCategory::Small).counterAfterClear(2147483647), 2147483647);
}

TEST(PrefKeys, CompositeKeys)
{
    EXPECT_EQ(PrefKeys::reward(12), "Reward12");
    EXPECT_EQ(PrefKeys::vehicle(0), "Vehicle0");
    EXPECT_EQ(PrefKeys::levelStars(15), "15levelStars");
    EXPECT_EQ(PrefKeys::numbered(PrefKeys::kSmallPlaneRecordPrefix, 10), "SmallPlane10");
}

} // namespace
} // namespace fg
