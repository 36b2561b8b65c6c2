/*
 * Derives a sphere's containment test, Bullet shape and volume from one radius calculation, so the
 * three agree for the same scale.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/scene/SceneObject.h"

#include <btBulletDynamicsCommon.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>

namespace fg {

namespace {
constexpr float kMinRadius = 1e-4f;
}

float SphereCollider::scaledRadius(const glm::vec3& scale) const
{
    const glm::vec3 s = glm::abs(scale);
    // A mirrored axis counts by its magnitude: radius 0.5 under scale (1, -3, 2) gives 1.5. The
    // floor keeps a zero radius or scale from producing a zero-sized shape.
    return std::max(std::abs(radius) * std::max({ s.x, s.y, s.z }), kMinRadius);
}

bool SphereCollider::containsPoint(const glm::vec3& worldPoint) const
{
    const glm::vec3 c = transform().transformPoint(center);
    const float r = scaledRadius(transform().lossyScale());
    return glm::dot(worldPoint - c, worldPoint - c) <= r * r;
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const glm::vec3& scale) const
{
    return std::make_unique<btSphereShape>(scaledRadius(scale));
}

float SphereCollider::volume(const glm::vec3& scale) const
{
    const float r = scaledRadius(scale);
    return 4.18879f * r * r * r;
}

} // namespace fg
