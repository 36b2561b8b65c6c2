/*
 * Keeps a tree of local positions, rotations and scales and derives world poses from it on demand.
 * pose() climbs through stale parents, combines each level with under() and caches the result,
 * while markStale() drops the cache and passes the change down to the children. World-space
 * setters convert back to local values through the parent's pose, so they depend on the ancestors
 * as they stand at the call. Euler angles are in degrees.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>

namespace fg {

void Transform::setParent(Transform* newParent)
{
    object_.world().reparent(object_, newParent ? &newParent->object() : nullptr);
}

// Returns true only when the parent really changed. Local values are kept, so the world pose may
// jump to follow the new parent.
bool Transform::link(Transform* newParent)
{
    if (newParent == parent_) {
        return false;
    }
    for (Transform* p = newParent; p; p = p->parent_) {
        if (p == this) {
            return false; // a transform cannot become its own descendant
        }
    }
    if (parent_) {
        auto& siblings = parent_->children_;
        // The erase relies on parent_ and children_ agreeing: if this were absent, find would
        // return end(), which must not be erased.
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    moved();
    return true;
}

void Transform::markStale()
{
    worldStale_ = true;
    ++changes_;
    for (Transform* child : children_) {
        child->moved();
    }
}

// Although const, this writes world_ and worldStale_ whenever the cache is stale.
Transform::Pose Transform::pose() const
{
    if (worldStale_) {
        if (parent_) {
            world_ = under(parent_->pose());
        } else {
            world_ = { localPosition_, localRotation_, localScale_ };
        }
        worldStale_ = false;
    }
    return world_;
}

// Gives nullopt when the climb reaches a root without meeting the ancestor. The ancestor's world
// scale is kept in the result: with ancestor scale 2 and a direct child's local scale 3, the
// child's scale is 6.
std::optional<Transform::Pose> Transform::poseIn(const Transform& ancestor) const
{
    if (this == &ancestor) {
        return Pose { glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), ancestor.lossyScale() };
    }
    if (!parent_) {
        return std::nullopt;
    }
    const std::optional<Pose> p = parent_->poseIn(ancestor);
    if (!p) {
        return std::nullopt;
    }
    return under(*p);
}

// Scales multiply per axis regardless of rotation, so shear from a non-uniformly scaled parent is
// not represented.
Transform::Pose Transform::under(const Pose& parent) const
{
    return { parent.transformPoint(localPosition_), glm::normalize(parent.rotation * localRotation_),
        parent.scale * localScale_ };
}

glm::vec3 Transform::position() const
{
    return pose().position;
}

glm::quat Transform::rotation() const
{
    return pose().rotation;
}

glm::vec3 Transform::lossyScale() const
{
    return pose().scale;
}

void Transform::setPosition(const glm::vec3& world)
{
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    moved();
}

void Transform::setRotation(const glm::quat& world)
{
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
    moved();
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const
{
    return pose().transformPoint(local);
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const
{
    const Pose pose = this->pose();
    const glm::vec3 s = pose.scale;
    const glm::vec3 p = glm::inverse(pose.rotation) * (world - pose.position);
    // An axis scaled to zero has no inverse, so its coordinate becomes 0 instead of infinity or
    // NaN.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return { safeDiv(p.x, s.x), safeDiv(p.y, s.y), safeDiv(p.z, s.z) };
}

glm::quat Transform::quatFromEuler(const glm::vec3& degrees)
{
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz); // z applied first, then x, then y
}

glm::vec3 Transform::eulerFromQuat(const glm::quat& q)
{
    // Inverse of R = Ry * Rx * Rz: the rotation matrix's third column and second row give x and y,
    // the second row's first and second entries give z.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    float sinX = -m[2][1];
    // Rounding can push the value just past 1, where asin would return NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    auto wrap = [](float radians) {
        float d = glm::degrees(radians);
        d = std::fmod(d, 360.0f);
        if (d < 0.0f) {
            d += 360.0f;
        }
        // A tiny negative angle plus 360 can round to exactly 360, which must become 0 to stay in
        // [0, 360). An ordinary -30 becomes 330.
        return d >= 360.0f ? 0.0f : d;
    };
    return { wrap(x), wrap(y), wrap(z) };
}

} // namespace fg
