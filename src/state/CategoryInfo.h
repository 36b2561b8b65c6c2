#pragma once

#include "state/PlaneCategory.h"

#include <string>
#include <string_view>

namespace fg {

/// The constants of one plane category: its run of mission build indices, its progress keys and
/// the cap of both of its counters. A counter value c means missions 1 to c of the category are open.
struct CategoryInfo {
    PlaneCategory category;
    int firstIndex; ///< build index of mission 1
    int lastIndex; ///< build index of the last mission
    int cap; ///< highest value either counter keeps
    std::string_view counterKey; ///< cleared-mission counter
    std::string_view timeTrialKey; ///< time-trial counter
    std::string_view recordPrefix; ///< record key prefix; the build index follows it

    int missionCount() const { return lastIndex - firstIndex + 1; }
    bool contains(int buildIndex) const { return buildIndex >= firstIndex && buildIndex <= lastIndex; }
    /// Mission number (1 to missionCount) of a build index of this category; 0 for any other index.
    int missionNumber(int buildIndex) const;
    /// The counter value a clear in the scene of `buildIndex` asks for: mission number + 1, computed
    /// from the build index alone (i + 1, i - 4, i - 8), before the cap. Any index gives a value, so
    /// a goal trigger of this category in a scene outside its run still computes one (clamped to the
    /// int range).
    int counterAfterClear(int buildIndex) const;
    /// Record key of a normal-mode clear: the prefix followed by the build index.
    std::string recordKey(int buildIndex) const;
};

} // namespace fg
