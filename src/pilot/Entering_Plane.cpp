/*
 * Entry and exit share one helper, so both apply the same tag check to the same objects.
 */
#include "pilot/Entering_Plane.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace fg {

void Entering_Plane::onTriggerEnter(Collider& other)
{
    showButton(other, true);
}

void Entering_Plane::onTriggerExit(Collider& other)
{
    showButton(other, false);
}

void Entering_Plane::showButton(const Collider& other, bool visible)
{
    if (!other.object().compareTag("Player")) {
        return;
    }
    // Each reference is resolved separately, so an unset one does not stop the other from
    // switching.
    for (const ObjectRef* ref : { &Start_Btn, &Tutorial_PilotBtn }) {
        if (SceneObject* o = ref->get()) {
            o->setActive(visible);
        }
    }
}

} // namespace fg
