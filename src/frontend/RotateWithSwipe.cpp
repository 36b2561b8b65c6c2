/*
 * Turns the listed models together, by one angle per frame worked out from a single axis reading.
 */
#include "frontend/RotateWithSwipe.h"

#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"
#include "platform/scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

namespace fg {

void RotateWithSwipe::update()
{
    const VirtualInput* input = engine().service<VirtualInput>();
    const float axis = input ? input->getAxis(kAxis) : 0.0f;
    // An axis of 0.5 at speed 100 over 0.02 seconds gives -1 degree.
    const float degrees = -(engine().time().deltaTime() * axis * speed);
    if (degrees == 0.0f) {
        return;
    }
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
    for (const ObjectRef& ref : Player) {
        if (SceneObject* model = ref.get()) {
            Transform& t = model->transform();
            // The turn must stay on the left: swapped, a tilted model would spin about its own
            // axis.
            t.setRotation(turn * t.rotation());
        }
    }
}

} // namespace fg
