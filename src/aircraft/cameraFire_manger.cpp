/*
 * Brackets a timed shot: start hides the controls and schedules Delay, which shows them again and
 * clears the cutscene objects.
 */
#include "aircraft/cameraFire_manger.h"

#include "platform/core/Engine.h"
#include "platform/scene/World.h"

namespace fg {
void cameraFire_manger::start()
{
    show(Minimap, false);
    show(Joystick, false);
    show(Joystick1, false);
    // The string must match the op name registered in reflect.
    engine().schedule(*this, "Delay", kShotSeconds);
}

void cameraFire_manger::Delay()
{
    show(Minimap, true);
    show(Joystick, true);
    show(Joystick1, true);
    destroy(Camera_rescue);
    destroy(Cutscene_panel);
    destroy(Cutscene_panel1);
    destroy(Panel);
}

} // namespace fg
