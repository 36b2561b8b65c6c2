/*
 * Turns stored stick settings into a response applied to each axis value. fromPreferences builds a
 * tuning with its numbers already in range, and shape then works on the magnitude alone and puts
 * the sign back at the end, so both directions respond alike.
 */
#include "aircraft/StickTuning.h"

#include "platform/prefs/Preferences.h"
#include "state/PrefKeys.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace fg {
namespace {

// A stored sensitivity of 250 becomes 200, while an absent key gives the fallback unclamped.
int stored(const Preferences& prefs, std::string_view key, int fallback, int low, int high)
{
    return prefs.hasKey(key) ? std::clamp(prefs.getInt(key), low, high) : fallback;
}

} // namespace

StickTuning StickTuning::fromPreferences(const Preferences& prefs)
{
    StickTuning t;
    t.sensitivityPercent = stored(prefs, PrefKeys::kStickSensitivity, 100, kMinSensitivity, kMaxSensitivity);
    t.curve = stored(prefs, PrefKeys::kStickCurve, 0, 0, 1) == 1 ? Curve::Soft : Curve::Linear;
    t.deadZonePercent = stored(prefs, PrefKeys::kStickDeadZone, 0, 0, kMaxDeadZone);
    t.invertPitch = stored(prefs, PrefKeys::kInvertPitch, 0, 0, 1) == 1;
    return t;
}

// With a dead zone of 10, the soft curve and sensitivity 200, an axis of 0.55 becomes 0.45 / 0.9 =
// 0.5, then 0.075 + 0.2 = 0.275, and finally 0.55.
float StickTuning::shape(float axis) const
{
    // NaN or infinity reads as a centred stick instead of spreading into the flight model.
    if (!std::isfinite(axis)) {
        return 0.0f;
    }
    float magnitude = std::min(std::fabs(axis), 1.0f);
    const float dead = static_cast<float>(deadZonePercent) / 100.0f;
    if (dead > 0.0f) {
        magnitude = magnitude <= dead ? 0.0f : (magnitude - dead) / (1.0f - dead);
    }
    if (curve == Curve::Soft) {
        magnitude = kSoftness * magnitude * magnitude * magnitude + (1.0f - kSoftness) * magnitude;
    }
    magnitude = std::min(magnitude * static_cast<float>(sensitivityPercent) / 100.0f, 1.0f);
    return std::copysign(magnitude, axis);
}

float StickTuning::pitch(float axis) const
{
    const float shaped = shape(axis);
    return invertPitch ? -shaped : shaped;
}

} // namespace fg
