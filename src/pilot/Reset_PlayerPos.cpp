#include "pilot/Reset_PlayerPos.h"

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
    Transform& pilot = other.object().transform();
    pilot.setPosition(point->transform().position());
    pilot.setEulerAngles(glm::vec3(0.0f, kResetYaw, 0.0f));
}

} // namespace fg
