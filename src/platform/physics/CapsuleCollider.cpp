/*
 * Treats a capsule as a straight segment with a radius around it. The point test, the Bullet shape
 * and the volume all start from scaledDimensions(), so they describe the same solid.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/scene/SceneObject.h"

#include <btBulletDynamicsCommon.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>

namespace fg {

namespace {
constexpr float kMinRadius = 1e-4f;
}

// A capsule's cross-section must stay round, so the larger of the two cross scales sets the
// radius. Radius 0.5 and height 2 along y at scale (1, 3, 2) give radius 1 and half segment 6 / 2
// - 1 = 2.
void CapsuleCollider::scaledDimensions(const glm::vec3& scale, float& radiusOut, float& halfSegmentOut) const
{
    const glm::vec3 s = glm::abs(scale);
    const int a = axisIndex();
    const float along = s[a];
    const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    radiusOut = std::max(std::abs(radius) * across, kMinRadius);
    const float full = std::abs(height) * along;
    // A height below two radii leaves no middle part, and the capsule becomes a sphere.
    halfSegmentOut = std::max(0.0f, full * 0.5f - radiusOut);
}

bool CapsuleCollider::containsPoint(const glm::vec3& worldPoint) const
{
    float r = 0.0f;
    float half = 0.0f;
    scaledDimensions(transform().lossyScale(), r, half);
    const glm::vec3 c = transform().transformPoint(center);
    glm::vec3 dir(0.0f);
    dir[axisIndex()] = 1.0f;
    dir = transform().rotation() * dir;
    // Clamping the projection to the segment makes the ends round.
    const float t = std::clamp(glm::dot(worldPoint - c, dir), -half, half);
    const glm::vec3 nearest = c + dir * t;
    return glm::dot(worldPoint - nearest, worldPoint - nearest) <= r * r;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const glm::vec3& scale) const
{
    float r = 0.0f;
    float half = 0.0f;
    scaledDimensions(scale, r, half);
    switch (axisIndex()) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(r, 2.0f * half);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(r, 2.0f * half);
    default:
        return std::make_unique<btCapsuleShape>(r, 2.0f * half);
    }
}

float CapsuleCollider::volume(const glm::vec3& scale) const
{
    float r = 0.0f;
    float half = 0.0f;
    scaledDimensions(scale, r, half);
    // The two caps add up to one sphere; the rest is a cylinder of length 2 * half.
    return 4.18879f * r * r * r + 3.14159265f * r * r * 2.0f * half;
}

} // namespace fg
