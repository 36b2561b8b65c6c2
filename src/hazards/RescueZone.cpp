#include "hazards/RescueZone.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace fg {

void RescueZone::onTriggerEnter(Collider& other)
{
    if (!other.object().compareTag("Plane") || !arrivals_.enter(other)) {
        return;
    }
    if (SceneObject* button = Btn_Rescue.get()) {
        button->setActive(true);
    }
    Log::debug("Rescuetrigger");
}

void RescueZone::onTriggerExit(Collider& other)
{
    if (!other.object().compareTag("Plane")) {
        return;
    }
    arrivals_.exit(other);
    // Gone only once the plane's last collider has left (a fresh enter would be a new arrival).
    if (!arrivals_.isInside(other)) {
        if (SceneObject* button = Btn_Rescue.get()) {
            button->setActive(false);
        }
        Log::debug("Rescuetrigger");
    }
}

void RescueZone::onDisable()
{
    arrivals_.clear();
}

} // namespace fg
