#include "mission/Check_Point.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace fg {
void Check_Point::onTriggerEnter(Collider& other)
{
    if (!other.object().compareTag("Plane")) {
        return;
    }
    auto* box = object().getComponent<BoxCollider>();
    // The plane is several colliders that may all come in during the same physics step; only the
    // first of them passes the ring, the others find its volume already switched off.
    if (box && !box->enabled()) {
        return;
    }
    show(Circle, false);
    show(rectangleOutline, false);
    show(StarEffect, true);
    if (AudioSource* source = Source.get(); source && !Clip.empty()) {
        source->playOneShot(Clip);
    }
    show(NextCheckPoint, true);
    if (box) {
        box->setEnabled(false);
    }
    engine().schedule(*this, "Delay", kDeactivateDelay);
}

void Check_Point::Delay()
{
    object().setActive(false);
}

} // namespace fg
