#include "pilot/Reset_PlayerPos.h"

#include "platform/character/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace fg {

void Reset_PlayerPos::onTriggerEnter(Collider& other)
{
    const SceneObject* point = Reset_Position.get();
    if (!point || !other.object().compareTag("Player")) {
        return;
    }
    const glm::vec3 at = point->transform().position();
    const glm::vec3 facing(0.0f, kResetYaw, 0.0f);
    // A walker is put down through its controller, so that it forgets its walk and fall.
    if (auto* walker = other.object().getComponent<CharacterController>()) {
        walker->teleport(at, facing);
        return;
    }
    Transform& pilot = other.object().transform();
    pilot.setPosition(at);
    pilot.setEulerAngles(facing);
}

} // namespace fg
