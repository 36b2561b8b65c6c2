/*
 * Reveals the boost hint and its two images when the plane arrives, then disables its own box so
 * that later entries return early. Without a box on the object, the same steps simply run again on
 * each entry.
 */
#include "aircraft/SpeedBtn_Active.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace fg {

void SpeedBtn_Active::onTriggerEnter(Collider& other)
{
    if (!other.object().compareTag("Plane")) {
        return;
    }
    auto* box = object().getComponent<BoxCollider>();
    if (box && !box->enabled()) {
        return; // another collider of the plane, in the same step
    }
    if (SceneObject* hand = TouchHand.get()) {
        hand->setActive(true);
    }
    // The pointers refer to the members themselves, and an unset image does not keep the other
    // from being enabled.
    for (const ComponentRef<Image>* ref : { &LeftBtn, &RightBtn }) {
        if (Image* image = ref->get()) {
            image->setEnabled(true);
        }
    }
    if (box) {
        box->setEnabled(false);
    }
}

} // namespace fg
