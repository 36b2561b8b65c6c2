#include "platform/render/Camera.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace fg {

Camera* Camera::current(const World& world)
{
    Camera* best = nullptr;
    for (Component* c : world.findAll(typeOf<Camera>())) { // earliest first, so ties keep the first
        auto* camera = static_cast<Camera*>(c);
        if (!best || camera->depth > best->depth) {
            best = camera;
        }
    }
    return best;
}

glm::mat4 Camera::view() const
{
    const Transform& t = transform();
    const glm::mat4 placed = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(placed);
}

glm::mat4 Camera::projection(float aspect, float farScale) const
{
    const float nearPlane = std::max(nearClip, 1e-3f);
    const float farPlane = std::max(farClip * std::max(farScale, 0.01f), nearPlane * 1.001f);
    const float fovy = glm::radians(std::clamp(fov, 1.0f, 179.0f));
    return glm::perspective(fovy, std::max(aspect, 1e-3f), nearPlane, farPlane);
}

} // namespace fg
