/*
 * The step is per frame, not per second, so frame rate sets the speed.
 */
#include "ambient/Torus_rotate.h"

#include "platform/core/Engine.h"
#include "platform/scene/Transform.h"

namespace fg {

void Torus_rotate::update()
{
    transform().rotate(glm::vec3(0.0f, 0.0f, engine().time().timeScale()));
}

} // namespace fg
