#pragma once

// The physics world's own bookkeeping for each body and collider, with the Bullet objects they
// own. Only the physics sources include this header.

#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace fg {

class Rigidbody;

/// What each Bullet collision object's user index says it belongs to.
enum SlotKind : int { kSlotNone = 0, kSlotBody = 1, kSlotShape = 2 };

/// One Rigidbody in the world.
struct BodySlot {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> members; // compound children, in child index order
    bool membersDirty = true;
    bool membersMoved = false; // a member's pose changed this step: the compound's box follows once
    bool aabbStale = false; // listed in the world's moved bodies
    int rayEntry = -1; // its box in the world's ray grid
    int groundedWheels = 0; // wheels of this body on the ground this step
    // Settings the Bullet body was last given.
    float mass = -1.0f;
    bool kinematic = false;
    bool gravity = true;
    unsigned freeze = 0;
    glm::vec3 inertia { 1.0f };
    // Values held by frozen axes.
    glm::vec3 frozenPosition { 0.0f };
    glm::quat frozenRotation { 1.0f, 0.0f, 0.0f, 0.0f };
    // The pose last written to the transform, to notice when other code moved it.
    glm::vec3 writtenPosition { 0.0f };
    glm::quat writtenRotation { 1.0f, 0.0f, 0.0f, 0.0f };
    // Velocities as the step began (collision reports give impact speeds from them).
    glm::vec3 preLinear { 0.0f };
    glm::vec3 preAngular { 0.0f };
    glm::vec3 prePosition { 0.0f };
    // The body's state went non-finite once and was stopped; said once per body.
    bool reportedNonFinite = false;
};

/// One Collider in the world.
struct ShapeSlot {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    /// Static colliders and triggers have an object of their own; body members live in the
    /// body's compound instead.
    std::unique_ptr<btCollisionObject> object;
    int rayEntry = -1; // the own object's box in the world's ray grid
    BodySlot* owner = nullptr; // the body it belongs to (or that a trigger follows)
    bool placed = false;
    bool placedTrigger = false;
    int childIndex = -1;
    std::uintptr_t hierarchyKey = 0; // the parents above the collider when it was placed
    Collider::ShapeKey key {};
    glm::vec3 scale { 0.0f };
    glm::vec3 lastPosition { 0.0f }; // world (own object) or relative to the owner (member)
    glm::quat lastRotation { 1.0f, 0.0f, 0.0f, 0.0f };
    // What the last sync from the scene saw; while all of it stays the same, the next sync has
    // nothing to do for this collider.
    bool synced = false;
    std::uint64_t syncedChanges = 0; // the collider's transform's change count
    std::uint64_t syncedOwnerChanges = 0; // its owner body's (members only)
    glm::vec3 syncedCenter { 0.0f };
};

/// The body or the collider a Bullet object stands for, if it is one of ours.
inline const BodySlot* bodySlotOf(const btCollisionObject* o)
{
    return o->getUserIndex() == kSlotBody ? static_cast<const BodySlot*>(o->getUserPointer()) : nullptr;
}

inline const ShapeSlot* shapeSlotOf(const btCollisionObject* o)
{
    return o->getUserIndex() == kSlotShape ? static_cast<const ShapeSlot*>(o->getUserPointer()) : nullptr;
}

inline bool isTriggerObject(const btCollisionObject* o)
{
    const ShapeSlot* s = shapeSlotOf(o);
    return s && s->placedTrigger;
}

inline btVector3 toBt(const glm::vec3& v)
{
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 toGlm(const btVector3& v)
{
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion toBt(const glm::quat& q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat toGlm(const btQuaternion& q)
{
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

} // namespace fg
