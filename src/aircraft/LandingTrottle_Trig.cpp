/*
 * Pauses the mission for a throttle lesson and undoes that pause on request. The zone's own box
 * doubles as the mark that it has already fired, and if_landing tells the lever handler that
 * BackToNormal may be called.
 */
#include "aircraft/LandingTrottle_Trig.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace fg {

void LandingTrottle_Trig::onTriggerEnter(Collider& other)
{
    if (!other.object().compareTag("Plane")) {
        return;
    }
    auto* box = object().getComponent<BoxCollider>();
    // The plane's other colliders may come in during the same step: the zone arms once.
    if (box && !box->enabled()) {
        return;
    }
    if (SceneObject* hand = TouchHand.get()) {
        hand->setActive(true);
    }
    // Without a box there is no such mark, and each tagged collider that enters would freeze the
    // game again.
    if (box) {
        box->setEnabled(false);
    }
    engine().time().setTimeScale(0.0f);
    AudioListener::setVolume(engine(), 0.0f);
    if_landing = true;
}

void LandingTrottle_Trig::BackToNormal()
{
    // Neither the box nor if_landing is reset, so repeated calls only set the same running state
    // again.
    if (SceneObject* hand = TouchHand.get()) {
        hand->setActive(false);
    }
    engine().time().setTimeScale(1.0f);
    AudioListener::setVolume(engine(), 1.0f);
}

} // namespace fg
