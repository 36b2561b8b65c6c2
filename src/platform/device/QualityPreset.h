#pragma once

#include <array>

namespace fg {

/// One graphics quality preset. The game picks presets by index, 0 (lowest) to 5 (highest).
struct QualityPreset {
    static constexpr int kCount = 6;

    const char* name;
    float resolutionScale; ///< fraction of the window's pixels drawn, 0-1
    float drawDistance; ///< multiplies the camera's far plane, 0-1
    int effectsLevel; ///< 0 (fewest particles, no shadows) to 3 (all effects, shadows)

    /// The presets, lowest first.
    static const std::array<QualityPreset, kCount>& all();
    /// The preset at `level`, clamped to 0-5.
    static const QualityPreset& at(int level);
    static int clampLevel(int level) { return level < 0 ? 0 : (level >= kCount ? kCount - 1 : level); }
};

} // namespace fg
