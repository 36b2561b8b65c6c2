/*
 * Runs a timed opening shot: start hides the map and joysticks and picks the sample plane to
 * display, then Delay gives the controls back, destroys the shot's camera and panels and switches
 * the pilot controller on.
 */
#include "hazards/AeroplaneCrash_Script.h"

#include "platform/core/Engine.h"
#include "platform/scene/World.h"
#include "state/PrefKeys.h"

namespace fg {
void AeroplaneCrash_Script::start()
{
    show(Minimap, false);
    show(Joystick, false);
    show(Joystick1, false);
    const int chosen = engine().prefs().getInt(PrefKeys::kAirplane);
    // Any other value leaves the display planes as the scene has them.
    if (chosen >= 0 && chosen < static_cast<int>(Airplanes_Sample.size())) {
        // A stored 2 shows element 2 and hides the others.
        for (std::size_t i = 0; i < Airplanes_Sample.size(); ++i) {
            show(Airplanes_Sample[i], static_cast<int>(i) == chosen);
        }
    }
    engine().schedule(*this, "Delay", kShotSeconds);
}

void AeroplaneCrash_Script::Delay()
{
    show(Minimap, true);
    show(Joystick, true);
    show(Joystick1, true);
    destroy(Camera_rescue);
    destroy(Cutscene_panel);
    destroy(Cutscene_panel1);
    destroy(Panel);
    // The samples are hidden, not destroyed like the camera and panels.
    for (const ObjectRef& sample : Airplanes_Sample) {
        show(sample, false);
    }
    show(PilotController_Script, true);
}

} // namespace fg
