#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

#include <glm/vec3.hpp>

namespace fg {

class PhysicsWorld;
class Rigidbody;

/// A ray-cast wheel on the Rigidbody of its object or nearest parent. Each physics step it casts
/// a ray from its centre point (`center` in the object's local coordinates) down the object's −y
/// axis over suspensionDistance + radius, and when it touches ground it pushes the body with:
///   - the suspension: spring × compression − damper × (speed along the object's up), never pulling,
///     square to the ground;
///   - along the wheel's heading (the object's forward turned by `steerAngle` about its up):
///     motorTorque / radius of drive, less brakeTorque / radius and a small rolling resistance,
///     which only ever slow the wheel down to rest; all of it at most forwardFriction × load;
///   - across the heading: the grip that cancels sideways sliding, at most sidewaysFriction × load.
/// The forces act at the wheel's centre. A wheel with no body above it, or disabled, does nothing.
class WheelCollider : public Behaviour {
public:
    /// Rolling resistance as a fraction of the load.
    static constexpr float kRollingResistance = 0.02f;

    glm::vec3 center { 0.0f }; ///< local attachment point, metres before scale
    float radius = 0.5f; ///< metres, > 0
    float suspensionDistance = 0.3f; ///< metres of travel, >= 0
    float spring = 35000.0f; ///< N/m
    float damper = 4500.0f; ///< N·s/m
    float forwardFriction = 1.0f; ///< friction coefficient along the heading
    float sidewaysFriction = 1.0f; ///< friction coefficient across the heading
    float motorTorque = 0.0f; ///< N·m, negative drives backwards
    float brakeTorque = 0.0f; ///< N·m, >= 0
    float steerAngle = 0.0f; ///< degrees about the object's up, positive turns right

    WheelCollider() = default;
    ~WheelCollider() override;

    void onEnable() override;
    void onDisable() override;

    /// Touching ground after the last physics step.
    bool isGrounded() const { return grounded_; }
    /// Turns per minute of the wheel, from its rolling speed (positive rolling forwards).
    float rpm() const { return rpm_; }
    /// Suspension load of the last step, N (0 in the air).
    float load() const { return load_; }
    /// World ground point under the wheel after the last step (valid while grounded).
    const glm::vec3& groundPoint() const { return groundPoint_; }

    static void reflect(TypeBuilder<WheelCollider>& t);

private:
    friend class PhysicsWorld;
    template <class T> void ignoreWrite(T) { }

    PhysicsWorld* physics_ = nullptr;
    bool grounded_ = false;
    float rpm_ = 0.0f;
    float load_ = 0.0f;
    glm::vec3 groundPoint_ { 0.0f };
};

inline void WheelCollider::reflect(TypeBuilder<WheelCollider>& t)
{
    t.name("WheelCollider").base<Behaviour>();
    t.field("center", &WheelCollider::center);
    t.field("radius", &WheelCollider::radius).nonNegative();
    t.field("suspensionDistance", &WheelCollider::suspensionDistance).nonNegative();
    t.field("spring", &WheelCollider::spring);
    t.field("damper", &WheelCollider::damper);
    t.field("forwardFriction", &WheelCollider::forwardFriction);
    t.field("sidewaysFriction", &WheelCollider::sidewaysFriction);
    t.field("motorTorque", &WheelCollider::motorTorque);
    t.field("brakeTorque", &WheelCollider::brakeTorque);
    t.field("steerAngle", &WheelCollider::steerAngle);
    // Read-only state: writes are refused.
    t.property<bool>("isGrounded", &WheelCollider::isGrounded, &WheelCollider::ignoreWrite<bool>);
    t.info().fields.back().set = [](Component&, const Value&) { return false; };
    t.property<float>("rpm", &WheelCollider::rpm, &WheelCollider::ignoreWrite<float>);
    t.info().fields.back().set = [](Component&, const Value&) { return false; };
}

extern template const TypeInfo& TypeRegistry::add<WheelCollider>();

} // namespace fg
