/*
 * Holds a body's velocities, loads and freeze constraints, and passes them to its Bullet body
 * while it has one. `slot_` decides where state lives: with a slot the getters read the Bullet
 * body, without one they fall back to stored velocities and the object's transform. Forces and
 * torques either add up in `force_` and `torque_` for the next step or change the velocity at
 * once, depending on the mode. Pose changes go to the transform first and then to the body, and
 * drawing blends the poses before and after the last step.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSlots.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace fg {

namespace {

// A name's index is its bit in the freeze mask: "ry" is at index 4, and 1 << 4 is
// kFreezeRotationY. The order must follow the kFreeze constants.
constexpr const char* kFreezeNames[] = { "px", "py", "pz", "rx", "ry", "rz" };

// Names only add bits. "none" adds nothing and clears nothing, so "none px" still freezes px.
bool addFreezeName(std::string_view name, unsigned& mask)
{
    if (name == "all") {
        mask |= Rigidbody::kFreezeAll;
        return true;
    }
    if (name == "none") {
        return true;
    }
    for (unsigned i = 0; i < 6; ++i) {
        if (name == kFreezeNames[i]) {
            mask |= 1u << i;
            return true;
        }
    }
    return false;
}

// `firstBit` selects the group of three axes: with kFreezeRotationX (8) the components x, y and z
// are tested against 8, 16 and 32.
glm::vec3 masked(glm::vec3 v, unsigned freeze, unsigned firstBit)
{
    for (int i = 0; i < 3; ++i) {
        if (freeze & (firstBit << i)) {
            v[i] = 0.0f;
        }
    }
    return v;
}

} // namespace

Rigidbody::~Rigidbody()
{
    if (physics_) {
        physics_->removeBody(*this);
    }
}

void Rigidbody::onEnable()
{
    // Without a physics service the body stays out of any world and works from its stored values.
    if (PhysicsWorld* p = engine().service<PhysicsWorld>()) {
        p->addBody(*this);
    }
}

void Rigidbody::onDisable()
{
    if (physics_) {
        physics_->removeBody(*this);
    }
}

void Rigidbody::setFreezeMask(unsigned mask)
{
    // Dropping unknown bits lets `freezeText` recognise "all" by a plain comparison.
    freeze_ = mask & kFreezeAll;
}

std::string Rigidbody::freezeText() const
{
    if (freeze_ == 0) {
        return "none";
    }
    if (freeze_ == kFreezeAll) {
        return "all";
    }
    std::string out;
    for (unsigned i = 0; i < 6; ++i) {
        if (freeze_ & (1u << i)) {
            if (!out.empty()) {
                out += ' ';
            }
            out += kFreezeNames[i];
        }
    }
    return out;
}

std::optional<unsigned> Rigidbody::parseFreeze(const nlohmann::json& value)
{
    unsigned mask = 0;
    if (value.is_null()) {
        return mask; // how a scenario writes an unquoted none
    }
    if (value.is_string()) {
        std::istringstream words(value.get<std::string>());
        std::string word;
        // Repeated names do no harm, and a string with no words in it leaves the mask at 0, the
        // same as "none".
        while (words >> word) {
            if (!addFreezeName(word, mask)) {
                return std::nullopt;
            }
        }
        return mask;
    }
    if (value.is_array()) {
        for (const nlohmann::json& element : value) {
            // Each element must be exactly one name; a list element such as "px py" is refused,
            // though the same text is accepted as a plain string.
            if (!element.is_string() || !addFreezeName(element.get<std::string>(), mask)) {
                return std::nullopt;
            }
        }
        return mask;
    }
    return std::nullopt;
}

bool Rigidbody::setFreeze(const nlohmann::json& value)
{
    const std::optional<unsigned> mask = parseFreeze(value);
    if (!mask) {
        return false;
    }
    setFreezeMask(*mask);
    return true;
}

float Rigidbody::effectiveMass() const
{
    // The result is always above zero, so an impulse can be divided by it.
    return std::isfinite(mass) && mass > kMinMass ? mass : kMinMass;
}

glm::vec3 Rigidbody::velocity() const
{
    return slot_ ? toGlm(slot_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v)
{
    // The copy is stored even while the body is in a world, but the getter reads it only when
    // there is no slot.
    velocity_ = v;
    if (slot_) {
        slot_->body->setLinearVelocity(toBt(v));
    }
}

glm::vec3 Rigidbody::angularVelocity() const
{
    return slot_ ? toGlm(slot_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w)
{
    angularVelocity_ = w;
    if (slot_) {
        slot_->body->setAngularVelocity(toBt(w));
    }
}

glm::vec3 Rigidbody::position() const
{
    return slot_ ? toGlm(slot_->body->getWorldTransform().getOrigin()) : transform().position();
}

void Rigidbody::setPosition(const glm::vec3& p)
{
    transform().setPosition(p);
    if (slot_) {
        physics_->teleport(*slot_, p, rotation());
    }
}

glm::quat Rigidbody::rotation() const
{
    return slot_ ? toGlm(slot_->body->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::setRotation(const glm::quat& q)
{
    transform().setRotation(q);
    if (slot_) {
        // `position()` reads the Bullet body here, so only the rotation changes. The body is given
        // a unit quaternion whatever the length of `q`.
        physics_->teleport(*slot_, position(), glm::normalize(q));
    }
}

glm::vec3 Rigidbody::inertiaTensor() const
{
    // The slot's inertia is per kilogram and is scaled by the mass here. Without a slot a unit
    // cube's 1/6 is used, so 6 kg gives 1 kg·m² on each axis.
    return (slot_ ? slot_->inertia : glm::vec3(1.0f / 6.0f)) * effectiveMass();
}

glm::vec3 Rigidbody::worldInertia(const glm::vec3& v) const
{
    // The tensor is diagonal only in local axes, so the vector is turned into them, scaled by
    // component and turned back to world axes.
    const glm::quat q = rotation();
    return q * (inertiaTensor() * (glm::inverse(q) * v));
}

glm::vec3 Rigidbody::worldInverseInertia(const glm::vec3& v) const
{
    const glm::quat q = rotation();
    return q * ((glm::inverse(q) * v) / inertiaTensor());
}

void Rigidbody::applyImmediate(const glm::vec3& linear, const glm::vec3& angular)
{
    // Only the change is masked, along world axes; velocity the body already has on a frozen axis
    // is left as it is.
    setVelocity(velocity() + masked(linear, freeze_, kFreezePositionX));
    setAngularVelocity(angularVelocity() + masked(angular, freeze_, kFreezeRotationX));
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode)
{
    if (kinematic) {
        return;
    }
    // On a 2 kg body, an acceleration of 10 adds 20 N to the sum for the next step, while an
    // impulse of 10 adds 5 m/s at once. The sum is kept unmasked; freezing is applied here only to
    // immediate changes.
    switch (mode) {
    case ForceMode::Force:
        force_ += force;
        break;
    case ForceMode::Acceleration:
        force_ += force * effectiveMass();
        break;
    case ForceMode::Impulse:
        applyImmediate(force / effectiveMass(), glm::vec3(0.0f));
        break;
    case ForceMode::VelocityChange:
        applyImmediate(force, glm::vec3(0.0f));
        break;
    }
}

void Rigidbody::addRelativeForce(const glm::vec3& force, ForceMode mode)
{
    addForce(rotation() * force, mode);
}

void Rigidbody::addForceAtPosition(const glm::vec3& force, const glm::vec3& point, ForceMode mode)
{
    addForce(force, mode);
    // The torque is the lever arm crossed with the force: 10 N along z, applied 2 m along x from
    // the centre, gives -20 N·m about y.
    addTorque(glm::cross(point - position(), force), mode);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode)
{
    if (kinematic) {
        return;
    }
    switch (mode) {
    case ForceMode::Force:
        torque_ += torque;
        break;
    case ForceMode::Acceleration:
        // The inertia turns the wanted angular acceleration into a torque, so that it can share
        // one sum with ordinary torques.
        torque_ += worldInertia(torque);
        break;
    case ForceMode::Impulse:
        applyImmediate(glm::vec3(0.0f), worldInverseInertia(torque));
        break;
    case ForceMode::VelocityChange:
        applyImmediate(glm::vec3(0.0f), torque);
        break;
    }
}

void Rigidbody::addRelativeTorque(const glm::vec3& torque, ForceMode mode)
{
    addTorque(rotation() * torque, mode);
}

void Rigidbody::movePosition(const glm::vec3& p)
{
    // Only recorded here; a later call before the step replaces the earlier target.
    movePosition_ = p;
}

void Rigidbody::moveRotation(const glm::quat& q)
{
    moveRotation_ = glm::normalize(q);
}

glm::vec3 Rigidbody::pointVelocity(const glm::vec3& worldPoint) const
{
    // The turning part is the angular velocity crossed with the arm: 2 rad/s about y, 3 m out
    // along x, adds -6 m/s along z.
    return velocity() + glm::cross(angularVelocity(), worldPoint - position());
}

} // namespace fg

namespace fg {

std::optional<Rigidbody::DrawPose> Rigidbody::interpolatedPose(float stepFraction) const
{
    if (!interpolate || !slot_ || !stepped_) {
        return std::nullopt;
    }
    const Transform& t = transform();
    // The comparison is exact, so even a tiny change to the transform turns blending off.
    if (t.position() != stepTo_.position || t.rotation() != stepTo_.rotation) {
        return std::nullopt; // moved by code since the step: drawn where it was put
    }
    // A non-finite fraction counts as 1, the pose after the step. Going from x = 10 to x = 12, a
    // fraction of 0.25 draws the body at 10.5.
    const float a = std::isfinite(stepFraction) ? std::clamp(stepFraction, 0.0f, 1.0f) : 1.0f;
    return DrawPose { glm::mix(stepFrom_.position, stepTo_.position, a),
        glm::slerp(stepFrom_.rotation, stepTo_.rotation, a) };
}

} // namespace fg
