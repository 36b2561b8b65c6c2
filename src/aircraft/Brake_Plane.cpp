/*
 * Freezes a plane's body when a collider tagged "Plane" enters the zone.
 */
#include "aircraft/Brake_Plane.h"

#include "aircraft/SetActive_Button.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace fg {

void Brake_Plane::onTriggerEnter(Collider& other)
{
    if (!other.object().compareTag("Plane")) {
        return;
    }
    const auto* lever = world().findFirst<SetActive_Button>();
    // The body comes from the lever handler, not from `other`, and is searched for up the parents;
    // without a handler only the log line remains.
    SceneObject* plane = lever ? lever->Plane_rigidbody.get() : nullptr;
    if (auto* body = plane ? plane->getComponentInParent<Rigidbody>() : nullptr) {
        body->setFreezeMask(Rigidbody::kFreezeAll);
    }
    Log::debug("Brake Trigger");
}

} // namespace fg
