/*
 * Hides the overlay on each entry by the plane; the zone itself stays on.
 */
#include "pilot/Unblock_btns.h"

#include "pilot/TutorialZone.h"
#include "platform/physics/Collider.h"

namespace fg {

void Unblock_btns::onTriggerEnter(Collider& other)
{
    if (tutorial::isPlane(other)) {
        show(Unblock_panel, false);
    }
}

} // namespace fg
