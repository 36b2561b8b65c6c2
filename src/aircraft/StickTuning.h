#pragma once

namespace fg {

class Preferences;

/// The player's stick settings, applied between the steering axes and the flight model whatever
/// writes the axes (on-screen joystick, buttons, tilt, keyboard, gamepad). The defaults change
/// nothing: `shape(x) == x` for every x.
///
/// A value goes through the dead zone (the inner part of the travel reads 0, the rest is stretched
/// back to the full range), the response curve, then the sensitivity (a gain, clamped to -1..1).
/// Inverting flips the pitch axis only.
struct StickTuning {
    static constexpr int kMinSensitivity = 50;
    static constexpr int kMaxSensitivity = 200;
    static constexpr int kMaxDeadZone = 20;
    /// Share of the cubic term of the soft curve: slope 0.4 at the centre, full deflection kept.
    static constexpr float kSoftness = 0.6f;

    enum class Curve { Linear = 0, Soft = 1 };

    int sensitivityPercent = 100; ///< 50-200
    Curve curve = Curve::Linear;
    int deadZonePercent = 0; ///< 0-20
    bool invertPitch = false;

    /// Reads the settings, each clamped to its range; an absent key is the default.
    static StickTuning fromPreferences(const Preferences& prefs);

    /// The roll or yaw axis as the flight model gets it.
    float shape(float axis) const;
    /// The pitch axis: `shape`, then inverted when asked.
    float pitch(float axis) const;
};

} // namespace fg
