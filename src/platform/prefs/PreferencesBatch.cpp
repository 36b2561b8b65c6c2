/*
 * Pairs one beginBatch with a single commitBatch, issued by commit or by the destructor, whichever
 * runs first.
 */
#include "platform/prefs/PreferencesBatch.h"

#include "platform/prefs/Preferences.h"

namespace fg {

PreferencesBatch::PreferencesBatch(Preferences& prefs)
    : prefs_(prefs)
{
    prefs_.beginBatch();
}

PreferencesBatch::~PreferencesBatch()
{
    commit();
}

void PreferencesBatch::commit()
{
    if (committed_) {
        return;
    }
    committed_ = true;
    prefs_.commitBatch();
}

} // namespace fg
