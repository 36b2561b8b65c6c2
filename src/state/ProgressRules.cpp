#include "state/ProgressRules.h"

#include "platform/prefs/Preferences.h"
#include "platform/prefs/PreferencesBatch.h"
#include "state/PrefKeys.h"
#include "state/SceneCatalogue.h"

#include <algorithm>
#include <limits>
#include <string>

namespace fg {

void ProgressRules::recordClear(
    Preferences& prefs, const CategoryInfo& category, int buildIndex, bool timeTrial)
{
    // The counter and the record land together: a replay never rewrites a lost record.
    PreferencesBatch batch(prefs);
    const int value = category.counterAfterClear(buildIndex);
    // Written already capped: a counter above its cap never reaches the store, even for a moment.
    const int capped = std::min(value, category.cap);
    if (timeTrial) {
        if (value > prefs.getInt(category.timeTrialKey)) {
            prefs.setInt(category.timeTrialKey, capped);
        }
    } else if (value > prefs.getInt(category.counterKey)) {
        prefs.setInt(category.counterKey, capped);
        prefs.setInt(category.recordKey(buildIndex), 1);
    }
    // Counters a store already holds above the cap come back down to it.
    if (prefs.getInt(category.counterKey) > category.cap) {
        prefs.setInt(category.counterKey, category.cap);
    }
    if (prefs.getInt(category.timeTrialKey) > category.cap) {
        prefs.setInt(category.timeTrialKey, category.cap);
    }
}

void ProgressRules::recordStars(Preferences& prefs, int buildIndex, int stars)
{
    if (buildIndex < 1) {
        return;
    }
    // The stars and the cash they earn land together.
    PreferencesBatch batch(prefs);
    const int earned = std::clamp(stars, 0, 3);
    const std::string key = PrefKeys::levelStars(buildIndex);
    if (earned > prefs.getInt(key)) {
        prefs.setInt(key, earned);
    }
    if (earned > 0) {
        const int cash = std::max(prefs.getInt(PrefKeys::kCash), 0);
        const int reward = earned * kCashPerStar;
        prefs.setInt(PrefKeys::kCash,
            cash > std::numeric_limits<int>::max() - reward ? std::numeric_limits<int>::max()
                                                            : cash + reward);
    }
}

bool ProgressRules::allMissionsCleared(const Preferences& prefs)
{
    for (const CategoryInfo& c : SceneCatalogue::categories()) {
        if (prefs.getInt(c.counterKey) < c.cap) {
            return false;
        }
    }
    return true;
}

} // namespace fg
