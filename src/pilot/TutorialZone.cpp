/*
 * Shared steps for tutorial zones: telling the plane by its tag, stopping or restoring time and
 * sound together, and disabling a zone's box.
 */
#include "pilot/TutorialZone.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneObject.h"

namespace fg::tutorial {

bool isPlane(const Collider& other)
{
    return other.object().compareTag("Plane");
}

void freeze(Engine& engine, bool frozen)
{
    engine.time().setTimeScale(frozen ? 0.0f : 1.0f);
    AudioListener::setVolume(engine, frozen ? 0.0f : 1.0f);
}

void switchOffBox(Behaviour& zone)
{
    // A zone without a BoxCollider is left as it is.
    if (auto* box = zone.object().getComponent<BoxCollider>()) {
        box->setEnabled(false);
    }
}

} // namespace fg::tutorial
