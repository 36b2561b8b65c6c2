#pragma once

#include "platform/physics/Collider.h"

namespace fg {

/// A capsule along local axis `axis` (0 x, 1 y, 2 z) centred on `center`. `height` is the full
/// length, caps included; it is never shorter than the two caps (2 × radius).
class CapsuleCollider : public Collider {
public:
    glm::vec3 center { 0.0f }; ///< local offset, metres before scale
    float radius = 0.5f; ///< metres before scale, > 0
    float height = 2.0f; ///< metres before scale, caps included
    int axis = 1; ///< 0 x, 1 y, 2 z; other values count as y

    bool containsPoint(const glm::vec3& worldPoint) const override;
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    ShapeKey shapeKey() const override { return { radius, height, static_cast<float>(axis), 0, 0, 0, 0, 0 }; }
    glm::vec3 shapeCenter() const override { return center; }
    float volume(const glm::vec3& scale) const override;

    /// The axis in use (0, 1 or 2).
    int axisIndex() const { return axis >= 0 && axis <= 2 ? axis : 1; }
    /// World radius and half length of the straight middle part for a lossy scale.
    void scaledDimensions(const glm::vec3& scale, float& radiusOut, float& halfSegmentOut) const;

    static void reflect(TypeBuilder<CapsuleCollider>& t);
};

inline void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t)
{
    t.name("CapsuleCollider").base<Collider>();
    t.field("center", &CapsuleCollider::center);
    t.field("radius", &CapsuleCollider::radius).nonNegative();
    t.field("height", &CapsuleCollider::height).nonNegative();
    t.field("axis", &CapsuleCollider::axis);
}

extern template const TypeInfo& TypeRegistry::add<CapsuleCollider>();

} // namespace fg
