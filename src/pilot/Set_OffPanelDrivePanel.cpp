/*
 * Decides at start from one stored integer whether its own object shows: 0 means not seen yet,
 * other values hide it.
 */
#include "pilot/Set_OffPanelDrivePanel.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneObject.h"
#include "state/PrefKeys.h"

namespace fg {

void Set_OffPanelDrivePanel::start()
{
    Preferences& prefs = engine().prefs();
    if (prefs.getInt(PrefKeys::kFirstTimeDriveBtn) != 0) {
        object().setActive(false);
        return;
    }
    object().setActive(true);
    prefs.setInt(PrefKeys::kFirstTimeDriveBtn, 1);
}

} // namespace fg
