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
    /// True once every mission of every category is open (each cleared-mission counter at its cap
    /// or above): the menu then opens time trial and free roam.
    static bool allMissionsCleared(const Preferences& prefs);
};

} // namespace fg
