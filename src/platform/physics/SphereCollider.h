#pragma once

#include "platform/physics/Collider.h"

namespace fg {

/// A sphere centred on `center`; its radius scales with the largest axis of the lossy scale.
class SphereCollider : public Collider {
public:
    glm::vec3 center { 0.0f }; ///< local offset, metres before scale
    float radius = 0.5f; ///< metres before scale, > 0

    bool containsPoint(const glm::vec3& worldPoint) const override;
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    ShapeKey shapeKey() const override { return { radius, 0, 0, 0, 0, 0, 0, 0 }; }
    glm::vec3 shapeCenter() const override { return center; }
    float volume(const glm::vec3& scale) const override;

    /// The world radius for a lossy scale.
    float scaledRadius(const glm::vec3& scale) const;

    static void reflect(TypeBuilder<SphereCollider>& t);
};

inline void SphereCollider::reflect(TypeBuilder<SphereCollider>& t)
{
    t.name("SphereCollider").base<Collider>();
    t.field("center", &SphereCollider::center);
    t.field("radius", &SphereCollider::radius).nonNegative();
}

extern template const TypeInfo& TypeRegistry::add<SphereCollider>();

} // namespace fg
