#pragma once

#include <string>
#include <string_view>

namespace fg {

/// Every key of the preference store, the only state that outlives a scene. The menu writes the
/// settings and the hand-over keys; a mission reads them when it starts and writes progress when it
/// is cleared. An absent key reads 0.
///
/// Composite keys append the decimal form of a non-negative number to a prefix (no separator, no
/// leading zeros): "SmallPlane1", "Vehicle0". The star keys put the number first: "1levelStars".
struct PrefKeys {
    // Settings.
    static constexpr std::string_view kSound = "Sound"; ///< 0 on, 1 off
    static constexpr std::string_view kMusic = "Music"; ///< 0 on, 1 off
    static constexpr std::string_view kLowQuality = "LowQuality"; ///< 0 or 1
    static constexpr std::string_view kMediumQuality = "MediumQuality"; ///< 0 or 1
    static constexpr std::string_view kHighQuality = "HighQuality"; ///< 0 or 1
    static constexpr std::string_view kControl = "control"; ///< 1 joystick, 2 tilt, 3 buttons
    // Control and HUD settings; an absent key is the default, which changes nothing.
    static constexpr std::string_view kStickSensitivity = "StickSensitivity"; ///< percent, 50-200 (100)
    static constexpr std::string_view kStickCurve = "StickCurve"; ///< 0 linear, 1 soft near the centre
    static constexpr std::string_view kStickDeadZone = "StickDeadZone"; ///< percent, 0-20 (0)
    static constexpr std::string_view kInvertPitch = "InvertPitch"; ///< 0 or 1
    static constexpr std::string_view kTiltLevel = "TiltLevel"; ///< level roll, hundredths of a degree (0)
    static constexpr std::string_view kHudOutline
        = "HudOutline"; ///< 0 or 1: outlined read-outs, darker panels
    static constexpr std::string_view kHudSize = "HudSize"; ///< percent, 90-130 (100)

    // Hand-over from the menu to a mission scene.
    static constexpr std::string_view kLoadLevel = "LoadLevel"; ///< build index to load
    static constexpr std::string_view kAirplane = "Airplane"; ///< plane index 0-2
    static constexpr std::string_view kTimeTrail = "TimeTrail"; ///< 1 time trial
    static constexpr std::string_view kFreeRoam = "FreeRoam"; ///< 1 free roam
    static constexpr std::string_view kSelectedVehicle = "SelectedVehicle"; ///< showroom vehicle 0-4

    // Progress.
    static constexpr std::string_view kSmallClearedLevels = "Smallplanes_ClearedLevels"; ///< 1-5
    static constexpr std::string_view kPassengerClearedLevels = "Passengerplanes_ClearedLevels"; ///< 1-4
    static constexpr std::string_view kCargoClearedLevels = "Cargoplanes_ClearedLevels"; ///< 1-4
    static constexpr std::string_view kTimeTrailLockSmall = "TimeTrailLockSmall"; ///< 1-5
    static constexpr std::string_view kTimeTrailLockPassenger = "TimeTrailLockPassenger"; ///< 1-4
    static constexpr std::string_view kTimeTrailLockCargo = "TimeTrailLockCargo"; ///< 1-4
    static constexpr std::string_view kLevelsCleared = "LevelsCleared";
    static constexpr std::string_view kCash = "Cash";

    // First-use flags and markers.
    static constexpr std::string_view kFirstTime = "FirstTime"; ///< tested for presence
    static constexpr std::string_view kFirstTimePanel = "FirstTimePanel";
    static constexpr std::string_view kFirstTimeOn = "First_TimeOn";
    static constexpr std::string_view kFirstTimeDriveBtn = "FirstTime_DriveBtn";
    static constexpr std::string_view kIntro = "intro";
    static constexpr std::string_view kGdprConsent = "GDPRConsent";
    static constexpr std::string_view kFirstRunComplete = "1st_Run_Complete";

    // Prefixes of the composite keys.
    static constexpr std::string_view kSmallPlaneRecordPrefix = "SmallPlane";
    static constexpr std::string_view kPassengerPlaneRecordPrefix = "PassengerPlane";
    static constexpr std::string_view kCargoPlaneRecordPrefix = "CargoPlane";
    static constexpr std::string_view kRewardPrefix = "Reward";
    static constexpr std::string_view kVehiclePrefix = "Vehicle";
    static constexpr std::string_view kLevelStarsSuffix = "levelStars";

    /// `prefix` followed by the decimal form of `number` (>= 0).
    static std::string numbered(std::string_view prefix, int number);
    /// "Reward" + build index: the reward panel of that mission has been shown.
    static std::string reward(int buildIndex) { return numbered(kRewardPrefix, buildIndex); }
    /// "Vehicle" + n: showroom vehicle n (0-4) is owned.
    static std::string vehicle(int n) { return numbered(kVehiclePrefix, n); }
    /// n + "levelStars": stars shown in star group n (1-15) of the level screen.
    static std::string levelStars(int group);
};

} // namespace fg
