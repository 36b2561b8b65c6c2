/*
 * Treats a plane's colliders as one arrival and checks the speed only then, so speeding up inside
 * the zone changes nothing.
 */
#include "hazards/OnLanding_Destry.h"

#include "aircraft/AeroplaneController.h"
#include "hazards/OnDestruction.h"
#include "platform/physics/Collider.h"
#include "platform/scene/World.h"

namespace fg {

void OnLanding_Destry::onTriggerEnter(Collider& other)
{
    if (!other.object().compareTag("Plane") || !arrivals_.enter(other)) {
        return;
    }
    const auto* plane = world().findFirst<AeroplaneController>();
    // The limit itself passes: 240 does nothing, 241 crashes.
    if (!plane || plane->Plane_Speed <= kSpeedLimit) {
        return;
    }
    if (auto* crash = world().findFirst<OnDestruction>()) {
        crash->AirPort_Accident();
    }
}

void OnLanding_Destry::onTriggerExit(Collider& other)
{
    // Needs no tag test, since removing a collider that was never recorded changes nothing.
    arrivals_.exit(other);
}

void OnLanding_Destry::onDisable()
{
    arrivals_.clear();
}

} // namespace fg
