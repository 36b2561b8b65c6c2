#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

#include <glm/vec3.hpp>

#include <array>
#include <memory>

class btCollisionShape;

namespace fg {

class PhysicsWorld;
class Rigidbody;
struct ShapeSlot;

/// Base of the shapes that take part in physics. A collider belongs to the Rigidbody on its own
/// object or on the nearest parent that has one (it then moves with that body, as part of its
/// compound shape); with no body above it, it is static. A trigger collider never pushes anything:
/// it reports overlaps through `onTriggerEnter` / `onTriggerStay` / `onTriggerExit` to the
/// behaviours of both objects.
///
/// The shape follows the object's transform: its pose is the object's world rotation at
/// `transform().transformPoint(shapeCenter())`, its size is scaled by the transform's lossy scale.
/// Shape fields may be changed at any time; the physics world rebuilds the shape before its next
/// step. Disabling the collider takes it out of the world at once: its pending trigger stays hear
/// `onTriggerExit` straight away.
class Collider : public Behaviour {
public:
    /// What a shape is built from, compared each step to notice changed fields.
    using ShapeKey = std::array<float, 8>;

    bool trigger = false; ///< a trigger volume: reports overlaps and never pushes

    Collider() = default;
    ~Collider() override;

    void onEnable() override;
    void onDisable() override;

    /// The body this collider moves with, or null when it is static.
    Rigidbody* attachedRigidbody() const;
    /// True when the world point lies inside the shape or on its surface (false for open
    /// surfaces such as terrain).
    virtual bool containsPoint(const glm::vec3& worldPoint) const = 0;

    /// The Bullet shape for the lossy scale `scale`, centred on `shapeCenter()`.
    virtual std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const = 0;
    virtual ShapeKey shapeKey() const = 0;
    /// The shape's centre in the object's local coordinates (before scale).
    virtual glm::vec3 shapeCenter() const { return glm::vec3(0.0f); }
    /// Cubic metres at the given scale; a body shares its mass among its colliders by volume.
    virtual float volume(const glm::vec3& scale) const = 0;
    /// False for static-only shapes (terrain): they stay static even under a Rigidbody.
    virtual bool canBeDynamic() const { return true; }
    /// True for a static collider that its own component moves (a walking character): trigger
    /// volumes see it as they see bodies.
    virtual bool movesItself() const { return false; }

    static void reflect(TypeBuilder<Collider>& t);

private:
    friend class PhysicsWorld;
    friend class ContactEvents;
    PhysicsWorld* physics_ = nullptr;
    ShapeSlot* slot_ = nullptr;
};

inline void Collider::reflect(TypeBuilder<Collider>& t)
{
    t.name("Collider").base<Behaviour>();
    t.field("trigger", &Collider::trigger);
}

extern template const TypeInfo& TypeRegistry::add<Collider>();

} // namespace fg
