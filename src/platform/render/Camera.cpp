/*
 * Selects the drawing camera and builds its view and projection matrices, from either the
 * transform's own pose or the interpolated draw pose.
 */
#include "platform/render/Camera.h"

#include "platform/physics/PoseInterpolation.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace fg {

Camera* Camera::current(const World& world)
{
    Camera* best = nullptr;
    for (Component* c : world.liveOfType(typeOf<Camera>())) { // earliest first, so ties keep the first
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
    return viewFrom(t.position(), t.rotation());
}

glm::mat4 Camera::drawView() const
{
    const Transform::Pose pose = PoseInterpolation::drawPose(transform());
    return viewFrom(pose.position, pose.rotation);
}

glm::vec3 Camera::drawPosition() const
{
    return PoseInterpolation::drawPose(transform()).position;
}

glm::mat4 Camera::viewFrom(const glm::vec3& position, const glm::quat& rotation)
{
    const glm::mat4 placed = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    // The inverse leaves a point 5 units ahead at z = 5; the flip, applied after it, moves the
    // point to z = -5.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(placed);
}

glm::mat4 Camera::projection(float aspect, float farScale) const
{
    const float nearPlane = std::max(nearClip, 1e-3f);
    // With farClip 1000 and farScale 0.5 the far plane is at 500. The lower bound keeps it beyond
    // the near plane, as equal planes would make the projection divide by zero.
    const float farPlane = std::max(farClip * std::max(farScale, 0.01f), nearPlane * 1.001f);
    const float fovy = glm::radians(std::clamp(fov, 1.0f, 179.0f));
    return glm::perspective(fovy, std::max(aspect, 1e-3f), nearPlane, farPlane);
}

} // namespace fg
