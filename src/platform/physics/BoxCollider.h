#pragma once

#include "platform/physics/Collider.h"

namespace fg {

/// A box centred on `center` in the object's local coordinates.
class BoxCollider : public Collider {
public:
    glm::vec3 center { 0.0f }; ///< local offset, metres before scale
    glm::vec3 size { 1.0f }; ///< full edge lengths, metres before scale, each > 0

    bool containsPoint(const glm::vec3& worldPoint) const override;
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    ShapeKey shapeKey() const override { return { size.x, size.y, size.z, 0, 0, 0, 0, 0 }; }
    glm::vec3 shapeCenter() const override { return center; }
    float volume(const glm::vec3& scale) const override;

    static void reflect(TypeBuilder<BoxCollider>& t);
};

inline void BoxCollider::reflect(TypeBuilder<BoxCollider>& t)
{
    t.name("BoxCollider").base<Collider>();
    t.field("center", &BoxCollider::center);
    t.field("size", &BoxCollider::size).nonNegative();
}

extern template const TypeInfo& TypeRegistry::add<BoxCollider>();

} // namespace fg
