/*
 * Adds a fixed turn on each update and reads no clock.
 */
#include "ambient/WingRotate.h"

#include "platform/scene/Transform.h"

namespace fg {

void WingRotate::update()
{
    transform().rotate(glm::vec3(0.0f, 0.0f, Speed));
}

} // namespace fg
