/*
 * Answers scene lookups from one fixed table of categories: a build index finds its category by
 * range, and a category with a mission number leads back to a build index.
 */
#include "state/SceneCatalogue.h"

#include "state/PrefKeys.h"

namespace fg {

const std::array<CategoryInfo, 3>& SceneCatalogue::categories()
{
    // The row order is fixed, because info() picks rows by position. In each row the cap equals
    // the mission count, as in 9 - 6 + 1 = 4.
    static const std::array<CategoryInfo, 3> table { {
        { PlaneCategory::Small, 1, 5, 5, PrefKeys::kSmallClearedLevels, PrefKeys::kTimeTrailLockSmall,
            PrefKeys::kSmallPlaneRecordPrefix },
        { PlaneCategory::Passenger, 6, 9, 4, PrefKeys::kPassengerClearedLevels,
            PrefKeys::kTimeTrailLockPassenger, PrefKeys::kPassengerPlaneRecordPrefix },
        { PlaneCategory::Cargo, 10, 13, 4, PrefKeys::kCargoClearedLevels, PrefKeys::kTimeTrailLockCargo,
            PrefKeys::kCargoPlaneRecordPrefix },
    } };
    return table;
}

const CategoryInfo& SceneCatalogue::info(PlaneCategory category)
{
    switch (category) {
    case PlaneCategory::Passenger:
        return categories()[1];
    case PlaneCategory::Cargo:
        return categories()[2];
    case PlaneCategory::Small:
        break;
    }
    // Small ends up here, and so would a value outside the enum.
    return categories()[0];
}

std::optional<PlaneCategory> SceneCatalogue::categoryOf(int buildIndex)
{
    for (const CategoryInfo& c : categories()) {
        if (c.contains(buildIndex)) {
            return c.category;
        }
    }
    return std::nullopt;
}

int SceneCatalogue::missionNumber(int buildIndex)
{
    const auto category = categoryOf(buildIndex);
    return category ? info(*category).missionNumber(buildIndex) : 0;
}

std::optional<int> SceneCatalogue::buildIndexOf(PlaneCategory category, int mission)
{
    const CategoryInfo& c = info(category);
    if (mission < 1 || mission > c.missionCount()) {
        return std::nullopt;
    }
    // Inverse of missionNumber(): passenger mission 3 gives 6 + 3 - 1 = 8.
    return c.firstIndex + mission - 1;
}

} // namespace fg
