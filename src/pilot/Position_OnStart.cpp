/*
 * Sets the rotation at enabling, not per frame, so later turns last until the next enabling.
 */
#include "pilot/Position_OnStart.h"

#include "platform/scene/Transform.h"

namespace fg {

void Position_OnStart::onEnable()
{
    transform().setEulerAngles(glm::vec3(X, Y, Z));
}

} // namespace fg
