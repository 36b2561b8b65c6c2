/*
 * Keeps the animator's "open" and "close" booleans opposite to each other, according to the
 * altitude read-out.
 */
#include "aircraft/Airliner777.h"

namespace fg {

void Airliner777::start()
{
    // Only "open" is written here; "close" waits for the first `update` that finds both
    // references.
    if (Animator* anim = Airliner_Anim.get()) {
        anim->setBool("open", true);
    }
}

void Airliner777::update()
{
    Animator* anim = Airliner_Anim.get();
    const AeroplaneController* plane = Aeroplane_manager.get();
    if (!anim || !plane) {
        return;
    }
    if (plane->Altitude_int >= kRaiseReadout) {
        anim->setBool("close", true);
        anim->setBool("open", false);
    }
    if (plane->Altitude_int < kRaiseReadout) {
        anim->setBool("open", true);
        anim->setBool("close", false);
    }
}

} // namespace fg
