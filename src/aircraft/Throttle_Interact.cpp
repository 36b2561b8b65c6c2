/*
 * Re-enables the lever on each stay callback, so a lock set elsewhere lasts only until the next
 * one.
 */
#include "aircraft/Throttle_Interact.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace fg {

void Throttle_Interact::onTriggerStay(Collider& other)
{
    if (Scrollbar* lever = Scroll_bar.get(); lever && other.object().compareTag("Plane")) {
        lever->interactable = true;
    }
}

} // namespace fg
