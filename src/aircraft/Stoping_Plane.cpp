/*
 * Freezes up to three plane bodies when an object tagged "Player" enters. Unset references are
 * skipped, and nothing here lifts the freeze again.
 */
#include "aircraft/Stoping_Plane.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace fg {

void Stoping_Plane::onTriggerEnter(Collider& other)
{
    if (!other.object().compareTag("Player")) {
        return;
    }
    for (const ComponentRef<Rigidbody>* ref : { &Plane_rg, &Plane2_rg, &Plane3_rg }) {
        if (Rigidbody* body = ref->get()) {
            body->setFreezeMask(Rigidbody::kFreezeAll);
        }
    }
}

} // namespace fg
