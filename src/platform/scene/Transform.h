#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace fg {

class SceneObject;

/// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
///
/// Coordinates: world up is +y; an object's local x points right, y up, z forward. Euler angles
/// are degrees, applied z first, then x, then y, so (0, H, 0) is level on heading H and a positive
/// angle about local x tips the nose down, about y turns right, about z raises the right wing.
class Transform {
public:
    explicit Transform(SceneObject& owner)
        : object_(owner)
    {
    }

    SceneObject& object() const { return object_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* child(std::size_t index) const
    {
        return index < children_.size() ? children_[index] : nullptr;
    }
    /// Moves this transform under `newParent` (null: to the scene root), keeping its local values;
    /// the object's active state follows its new parent at once. Refused when it would make a cycle.
    void setParent(Transform* newParent);

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p)
    {
        localPosition_ = p;
        moved();
    }
    void setLocalRotation(const glm::quat& q)
    {
        localRotation_ = glm::normalize(q);
        moved();
    }
    void setLocalScale(const glm::vec3& s)
    {
        localScale_ = s;
        moved();
    }
    glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const glm::vec3& degrees)
    {
        localRotation_ = quatFromEuler(degrees);
        moved();
    }

    /// World position, rotation and scale. They are kept until this transform or one above it
    /// changes, so reading them costs a walk up the hierarchy only after a change.
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        glm::vec3 transformPoint(const glm::vec3& local) const
        {
            return position + rotation * (scale * local);
        }
    };
    Pose pose() const;
    /// Counts the times the world pose went stale: this transform or one above it moved, or it got
    /// another parent. Read after `pose()`, an unchanged count means an unchanged world pose (and
    /// parent chain); a count read while the pose is stale may miss later changes.
    std::uint64_t changeCount() const { return changes_; }
    /// The pose within `ancestor`'s frame: its position and rotation taken out, its scale kept, so
    /// that ancestor.position() + ancestor.rotation() * p equals the world value. Parts that keep
    /// still under a moving ancestor keep exactly the same relative pose. Null when `ancestor` is
    /// neither this transform nor above it.
    std::optional<Pose> poseIn(const Transform& ancestor) const;

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    void setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    /// The product of the local scales up the hierarchy (rotation ignored).
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    /// A direction in local coordinates expressed in world coordinates (rotation only).
    glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const
    {
        return glm::inverse(rotation()) * world;
    }
    /// A point in local coordinates expressed in world coordinates (scale, rotation, position).
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

    void rotate(const glm::vec3& eulerDegrees)
    {
        setLocalRotation(localRotation_ * quatFromEuler(eulerDegrees));
    }
    void translate(const glm::vec3& world) { setPosition(position() + world); }

    /// Euler degrees (z, then x, then y) to a rotation, and back into [0, 360).
    static glm::quat quatFromEuler(const glm::vec3& degrees);
    static glm::vec3 eulerFromQuat(const glm::quat& q);

private:
    friend class World;
    /// Links into the hierarchy without telling the world (the world's own bookkeeping).
    bool link(Transform* newParent);
    /// Marks the kept world pose of this transform and of everything below it as stale. A stale
    /// transform's descendants are all stale too, so the walk stops at the first stale one.
    void moved()
    {
        if (!worldStale_) {
            markStale();
        }
    }
    void markStale();
    /// This transform's pose when its parent's is `parent`.
    Pose under(const Pose& parent) const;

    SceneObject& object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_ { 0.0f };
    glm::quat localRotation_ { 1.0f, 0.0f, 0.0f, 0.0f };
    glm::vec3 localScale_ { 1.0f };
    mutable Pose world_ {};
    mutable bool worldStale_ = true;
    std::uint64_t changes_ = 0;
};

} // namespace fg
