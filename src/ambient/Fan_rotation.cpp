/*
 * Turns without using delta time, so degrees per second follow the frame rate.
 */
#include "ambient/Fan_rotation.h"

#include "platform/core/Engine.h"
#include "platform/scene/Transform.h"

namespace fg {

void Fan_rotation::update()
{
    transform().rotate(glm::vec3(0.0f, 0.0f, engine().time().timeScale()));
}

} // namespace fg
