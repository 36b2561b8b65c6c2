/*
 * Holds the preset table and looks it up by clamped level.
 */
#include "platform/device/QualityPreset.h"

namespace fg {

const std::array<QualityPreset, QualityPreset::kCount>& QualityPreset::all()
{
    // Static storage keeps the returned references valid for the whole run.
    static constexpr std::array<QualityPreset, kCount> kPresets = { {
        { "Very Low", 0.50f, 0.40f, 0 },
        { "Low", 0.65f, 0.55f, 1 },
        { "Medium", 0.75f, 0.70f, 1 },
        { "High", 0.85f, 0.85f, 2 },
        { "Very High", 1.00f, 1.00f, 2 },
        { "Ultra", 1.00f, 1.00f, 3 },
    } };
    return kPresets;
}

const QualityPreset& QualityPreset::at(int level)
{
    // Clamping comes before the cast, so -1 gives "Very Low" instead of a huge index, and 9 gives
    // "Ultra".
    return all()[static_cast<std::size_t>(clampLevel(level))];
}

} // namespace fg
