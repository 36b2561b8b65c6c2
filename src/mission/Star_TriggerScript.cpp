#include "mission/Star_TriggerScript.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace fg {

void Star_TriggerScript::onTriggerEnter(Collider& other)
{
    if (!other.object().compareTag("Plane") || !arrivals_.enter(other)) {
        return;
    }
    if (SceneObject* star = Star.get()) {
        star->setActive(false);
    }
    if (SceneObject* effect = StarEffect.get()) {
        // Switched off and on again so that a burst already shown plays once more.
        effect->setActive(false);
        effect->setActive(true);
    }
    if (AudioSource* source = Source.get(); source && !Clip.empty()) {
        source->playOneShot(Clip);
    }
}

void Star_TriggerScript::onTriggerExit(Collider& other)
{
    arrivals_.exit(other);
}

void Star_TriggerScript::onDisable()
{
    arrivals_.clear();
}

} // namespace fg
