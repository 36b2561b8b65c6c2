/*
 * Gives the box its point test, Bullet shape and volume. Shape and volume take their half lengths
 * from one helper, so they agree on scale and minimum size.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/scene/SceneObject.h"

#include <btBulletDynamicsCommon.h>
#include <glm/common.hpp>

#include <algorithm>

namespace fg {

namespace {

// Bullet keeps a collision margin inside a box; thin boxes get a margin that fits.
constexpr float kBoxMargin = 0.04f;
constexpr float kMinHalfExtent = 1e-4f;

// The absolute value accepts mirrored scales and the minimum keeps flat boxes from vanishing: size
// (2, 0, 4) at scale (1, 1, -1) gives (1, 0.0001, 2).
glm::vec3 halfExtents(const glm::vec3& size, const glm::vec3& scale)
{
    return glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(kMinHalfExtent));
}

} // namespace

bool BoxCollider::containsPoint(const glm::vec3& worldPoint) const
{
    // Testing in local space turns a rotated box into plain range checks on each axis.
    const glm::vec3 local = transform().inverseTransformPoint(worldPoint) - center;
    const glm::vec3 half = glm::abs(size) * 0.5f;
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& scale) const
{
    const glm::vec3 half = halfExtents(size, scale);
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    const float smallest = std::min({ half.x, half.y, half.z });
    // A half length of 0.01 gets a margin of 0.005.
    shape->setMargin(std::min(kBoxMargin, smallest * 0.5f));
    return shape;
}

float BoxCollider::volume(const glm::vec3& scale) const
{
    const glm::vec3 half = halfExtents(size, scale);
    return 8.0f * half.x * half.y * half.z;
}

} // namespace fg
