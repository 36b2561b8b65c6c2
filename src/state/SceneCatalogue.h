#pragma once

#include "state/CategoryInfo.h"
#include "state/PlaneCategory.h"

#include <array>
#include <optional>

namespace fg {

/// The build indices of the game's scenes: 0 the menu, 1-5 the small-plane missions, 6-9 the
/// passenger-plane missions, 10-13 the cargo-plane missions, 17 one more scene reached from the
/// level-clear dialogue. A mission has no identifier of its own: its build index gives its
/// category and mission number, and from them its progress keys.
class SceneCatalogue {
public:
    static constexpr int kMenu = 0;
    static constexpr int kExtraScene = 17;

    /// The three categories, small planes first.
    static const std::array<CategoryInfo, 3>& categories();
    static const CategoryInfo& info(PlaneCategory category);
    /// The category whose missions include `buildIndex`; nothing for the menu and other scenes.
    static std::optional<PlaneCategory> categoryOf(int buildIndex);
    static bool isMission(int buildIndex) { return categoryOf(buildIndex).has_value(); }
    /// Mission number (1 based) of a mission scene; 0 for any other build index.
    static int missionNumber(int buildIndex);
    /// Build index of mission `mission` (1 based) of `category`; nothing outside its missions.
    static std::optional<int> buildIndexOf(PlaneCategory category, int mission);
};

} // namespace fg
