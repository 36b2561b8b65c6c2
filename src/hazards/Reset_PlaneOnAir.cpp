/*
 * Borrows PlaneResetZone's move for every stay callback, holding the object at the point instead
 * of moving it once.
 */
#include "hazards/Reset_PlaneOnAir.h"

#include "hazards/PlaneResetZone.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace fg {

void Reset_PlaneOnAir::onTriggerStay(Collider& other)
{
    const SceneObject* point = Reset_Position.get();
    if (!point || !other.object().compareTag("Player")) {
        return;
    }
    // Passing false leaves the body's freeze mask untouched.
    PlaneResetZone::resetPlane(other, *point, kHeading, false);
    Log::debug("Collided On Air");
}

} // namespace fg
