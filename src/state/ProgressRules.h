#pragma once

#include "state/CategoryInfo.h"

namespace fg {

class Preferences;

/// How a cleared mission moves the progress keys on, shared by the goal triggers and the menu.
class ProgressRules {
public:
    /// Records a clear of the scene of `buildIndex` with the constants of `category`.
    /// Normal mode: when the new counter value is above the cleared-mission counter, writes it and
    /// the record key (1). Time trial: the same against the time-trial counter, with no record.
    /// Then, in both modes, caps the cleared-mission counter and then the time-trial counter.
    /// Every write goes through one batch of `prefs` (nested in the caller's when one is open).
    static void recordClear(Preferences& prefs, const CategoryInfo& category, int buildIndex, bool timeTrial);
    /// Cash a clear earns for the stars it shows on the level-clear dialogue (0-3).
    static constexpr int kCashPerStar = 100;

    /// Keeps the stars of a clear of the scene of `buildIndex` as that mission's best result, under
    /// the key of star group `buildIndex` that the level screen reads: never lowered by a worse run.
    /// Then adds the cash the stars earn (`kCashPerStar` each, the balance kept below the int limit).
    /// Stars outside 0-3 count as the nearest of them; a build index below 1 writes nothing.
    static void recordStars(Preferences& prefs, int buildIndex, int stars);
    /// True once every mission of every category is open (each cleared-mission counter at its cap
    /// or above): the menu then opens time trial and free roam.
    static bool allMissionsCleared(const Preferences& prefs);
};

} // namespace fg
