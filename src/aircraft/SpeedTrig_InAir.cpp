/*
 * Rewrites the lever on each stay callback, so pulling it back inside the zone does not last.
 */
#include "aircraft/SpeedTrig_InAir.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace fg {

void SpeedTrig_InAir::onTriggerStay(Collider& other)
{
    if (Scrollbar* lever = Scroll_bar.get(); lever && other.object().compareTag("Plane")) {
        lever->setValue(1.0f);
    }
}

} // namespace fg
