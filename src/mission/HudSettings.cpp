/*
 * Turns stored preferences into canvas values; nothing is cached, so each Apply reads the store
 * afresh.
 */
#include "mission/HudSettings.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "state/PrefKeys.h"

#include <algorithm>

namespace fg {

void HudSettings::start()
{
    Apply();
}

void HudSettings::Apply()
{
    Canvas* canvas = object().getComponent<Canvas>();
    if (!canvas) {
        return;
    }
    const Preferences& prefs = engine().prefs();
    // A stored 200 is held at 130 and gives scale 1.3; without the key the scale is 1.0.
    const int size = prefs.hasKey(PrefKeys::kHudSize)
        ? std::clamp(prefs.getInt(PrefKeys::kHudSize), kMinSize, kMaxSize)
        : 100;
    canvas->userScale = static_cast<float>(size) / 100.0f;
    canvas->highContrast = prefs.getInt(PrefKeys::kHudOutline) == 1;
}

} // namespace fg
