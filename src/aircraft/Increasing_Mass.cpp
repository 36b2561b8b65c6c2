/*
 * Overwrites the mass of the referenced body on entry; nothing here puts the former mass back.
 */
#include "aircraft/Increasing_Mass.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace fg {

void Increasing_Mass::onTriggerEnter(Collider& other)
{
    if (Rigidbody* body = Plane_rg.get(); body && other.object().compareTag("Player")) {
        body->mass = kMass;
    }
}

} // namespace fg
