/*
 * Switches scene objects in two steps; the second is queued by name, so "Delay" has to stay
 * registered in reflect.
 */
#include "hazards/CargoRescue_Script.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneObject.h"

namespace fg {
void CargoRescue_Script::Rescue()
{
    show(Crates, true);
    show(Btn_Rescue, false);
    show(CameraShowingCrates, true);
    engine().schedule(*this, "Delay", kShowDelay);
}

void CargoRescue_Script::Delay()
{
    show(CameraShowingCrates, false);
    show(LevelClear_trig, true);
}

} // namespace fg
