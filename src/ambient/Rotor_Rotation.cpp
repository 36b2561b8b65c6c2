/*
 * Scales the turn by delta time, so a 0.02 s frame turns the rotor 40°.
 */
#include "ambient/Rotor_Rotation.h"

#include "platform/core/Engine.h"
#include "platform/scene/Transform.h"

namespace fg {

void Rotor_Rotation::update()
{
    if (SceneObject* rotor = Rotor.get()) {
        rotor->transform().rotate(glm::vec3(0.0f, 0.0f, engine().time().deltaTime() * kDegreesPerSecond));
    }
}

} // namespace fg
