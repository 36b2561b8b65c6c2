/*
 * Turns axis readings into a world-space walk for the CharacterController on the same object. Each
 * update adds and clamps the two axis pairs, turns the result to the camera's heading and hands it
 * over. The controller keeps the last walk it was given, so disabling writes a zero one.
 */
#include "platform/character/CharacterInput.h"

#include "platform/character/CharacterController.h"
#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace fg {

float CharacterInput::axis(const std::string& name) const
{
    if (name.empty()) {
        return 0.0f;
    }
    const VirtualInput* input = engine().service<VirtualInput>();
    return input ? input->getAxis(name) : 0.0f;
}

CharacterController* CharacterInput::controller() const
{
    return object().getComponent<CharacterController>();
}

glm::vec3 CharacterInput::walkDirection(float right, float forward) const
{
    const SceneObject* view = camera.get();
    if (!view) {
        const Camera* drawing = Camera::current(world());
        view = drawing ? &drawing->object() : nullptr;
    }
    // World +Z stays the heading when there is no camera to take one from.
    glm::vec3 ahead(0.0f, 0.0f, 1.0f);
    if (view) {
        const Transform& t = view->transform();
        glm::vec3 f = t.forward();
        f.y = 0.0f;
        if (glm::length(f) < 1e-3f) {
            // Looking straight down: the top of the picture is ahead.
            f = t.up();
            f.y = 0.0f;
        }
        if (glm::length(f) >= 1e-3f) {
            ahead = glm::normalize(f);
        }
    }
    // A quarter turn of `ahead` about Y: (0, 0, 1) gives (1, 0, 0). It needs no normalizing, as
    // `ahead` is horizontal and of unit length.
    const glm::vec3 side(ahead.z, 0.0f, -ahead.x);
    glm::vec3 d = side * right + ahead * forward;
    const float len = glm::length(d);
    // Full diagonal input (1, 1) has length 1.41 and is cut to 1; shorter input keeps its length,
    // so half a tilt walks at half speed.
    return len > 1.0f ? d / len : d;
}

void CharacterInput::drive(CharacterController& walker) const
{
    const float right = std::clamp(axis(horizontalAxis) + axis(keyHorizontalAxis), -1.0f, 1.0f);
    const float forward = std::clamp(axis(verticalAxis) + axis(keyVerticalAxis), -1.0f, 1.0f);
    walker.setMoveDirection(walkDirection(right, forward));
}

void CharacterInput::update()
{
    if (CharacterController* walker = controller()) {
        drive(*walker);
    }
}

void CharacterInput::onDisable()
{
    if (CharacterController* walker = controller()) {
        walker->setMoveDirection(glm::vec3(0.0f));
    }
}

} // namespace fg
