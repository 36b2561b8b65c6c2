#include "pilot/PlaceChosenPlane.h"

#include "platform/core/Engine.h"
#include "platform/scene/World.h"
#include "state/PrefKeys.h"

namespace fg {

void PlaceChosenPlane::start()
{
    GameControllerScript* controller = GameManager.get();
    if (!controller) {
        controller = engine().world().findFirst<GameControllerScript>();
    }
    if (!controller) {
        return;
    }
    // instPlayer places nothing for an index without a template, as a bad stored value deserves.
    controller->instPlayer(engine().prefs().getInt(PrefKeys::kAirplane));
}

} // namespace fg
