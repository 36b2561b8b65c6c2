/*
 * Drives the gear flag from the plane's whole-number altitude read-out, with a single threshold
 * and no dead band.
 */
#include "aircraft/piper_Gears.h"

namespace fg {

void piper_Gears::start()
{
    if (Animator* anim = Airliner_Anim.get()) {
        anim->setBool("Gear", true);
    }
}

void piper_Gears::update()
{
    Animator* anim = Airliner_Anim.get();
    const AeroplaneController* plane = Aeroplane_manager.get();
    if (!anim || !plane) {
        return;
    }
    // A read-out of 99 keeps the gear down; 100 raises it.
    if (plane->Altitude_int >= kRaiseReadout) {
        anim->setBool("Gear", false);
    }
    if (plane->Altitude_int < kRaiseReadout) {
        anim->setBool("Gear", true);
    }
}

} // namespace fg
