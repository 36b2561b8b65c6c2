#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace fg {

class PhysicsWorld;
struct BodySlot;

/// How `addForce` and `addTorque` use their argument.
enum class ForceMode {
    Force, ///< newtons (newton-metres), spread over the next physics step
    Impulse, ///< newton-seconds, applied at once
    VelocityChange, ///< m/s (rad/s), applied at once whatever the mass
    Acceleration, ///< m/s² (rad/s²) over the next physics step whatever the mass
};

/// A rigid body simulated by the physics world. Its shape is the compound of the colliders on
/// its object and on children that have no Rigidbody of their own; its centre of mass is the
/// object's origin and its inertia comes from those colliders (a unit cube's when there are none).
///
/// The body joins the world as soon as its object is active (also when added at run time) and
/// leaves it while the object is inactive. After each step the body's pose is written to the
/// object's transform; a transform changed by other code between steps moves the body there.
///
/// Drag is the game's own: each step v ← v × max(0, 1 − drag × dt), and the same for the angular
/// velocity with `angularDrag`. A frozen position axis keeps its coordinate, a frozen rotation axis
/// (world axes) keeps the body from turning about it.
class Rigidbody : public Component {
public:
    static constexpr unsigned kFreezePositionX = 1u << 0;
    static constexpr unsigned kFreezePositionY = 1u << 1;
    static constexpr unsigned kFreezePositionZ = 1u << 2;
    static constexpr unsigned kFreezeRotationX = 1u << 3;
    static constexpr unsigned kFreezeRotationY = 1u << 4;
    static constexpr unsigned kFreezeRotationZ = 1u << 5;
    static constexpr unsigned kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ;
    static constexpr unsigned kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ;
    static constexpr unsigned kFreezeAll = kFreezePosition | kFreezeRotation;
    /// The smallest mass a dynamic body gets, kg; smaller (or non-finite) masses are raised to it.
    static constexpr float kMinMass = 1e-4f;

    float mass = 1.0f; ///< kg, > 0
    float drag = 0.0f; ///< 1/s, >= 0
    float angularDrag = 0.05f; ///< 1/s, >= 0
    bool gravity = true; ///< falls under the world's gravity
    bool kinematic = false; ///< moved only by code (movePosition/moveRotation); pushes, is never pushed
    /// Drawn between its last two step poses (smooth on screens faster than the physics); off: drawn
    /// at the step pose. Game code always reads the step pose.
    bool interpolate = true;

    Rigidbody() = default;
    ~Rigidbody() override;

    void onEnable() override;
    void onDisable() override;

    /// Freeze constraints as a bit set of the kFreeze constants.
    unsigned freezeMask() const { return freeze_; }
    void setFreezeMask(unsigned mask);
    /// Freeze constraints as text: "none", "all" or names among "px py pz rx ry rz" joined by
    /// spaces in that order.
    std::string freezeText() const;
    /// Reads "none", "all", names separated by spaces, or a JSON list of names (null counts as
    /// "none"); nullopt when a name is unknown or the value is neither a string nor a list of strings.
    static std::optional<unsigned> parseFreeze(const nlohmann::json& value);
    /// The scene-file form of `freeze`: the string `freezeText()`.
    nlohmann::json freeze() const { return freezeText(); }
    /// False (and nothing changes) for a value `parseFreeze` refuses.
    bool setFreeze(const nlohmann::json& value);

    /// World linear velocity, m/s.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    /// World angular velocity, rad/s.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    /// World pose of the body; setting it moves the body and the object at once.
    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);

    /// World force (or impulse, velocity change, acceleration) at the centre of mass.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// The same with the force given in the body's local axes.
    void addRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// A world force applied at a world point: the force plus the torque it makes about the centre.
    void addForceAtPosition(
        const glm::vec3& force, const glm::vec3& point, ForceMode mode = ForceMode::Force);
    /// World torque, N·m (or its impulse, angular velocity change, angular acceleration).
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    /// Kinematic bodies reach these by the end of the next step, pushing what is in the way;
    /// a dynamic body is simply moved there.
    void movePosition(const glm::vec3& p);
    void moveRotation(const glm::quat& q);
    /// Where a `movePosition` not yet carried out by a step sends the body; nullopt when none is.
    const std::optional<glm::vec3>& pendingPosition() const { return movePosition_; }

    /// World velocity of a world point moving with the body, m/s.
    glm::vec3 pointVelocity(const glm::vec3& worldPoint) const;
    /// Diagonal inertia in the body's local axes, kg·m².
    glm::vec3 inertiaTensor() const;
    /// The mass in use (the field clamped to kMinMass).
    float effectiveMass() const;
    /// True while the body is part of a physics world.
    bool inWorld() const { return slot_ != nullptr; }

    /// Where the body is drawn this frame: `stepFraction` (0-1) of the way from its pose before the
    /// last physics step to its pose after it. Null when it is drawn where its transform is: not in a
    /// world, not stepped yet, `interpolate` off, or moved by other code since the step.
    struct DrawPose {
        glm::vec3 position;
        glm::quat rotation;
    };
    std::optional<DrawPose> interpolatedPose(float stepFraction) const;

    static void reflect(TypeBuilder<Rigidbody>& t);

private:
    friend class PhysicsWorld;
    void applyImmediate(const glm::vec3& linear, const glm::vec3& angular);
    glm::vec3 worldInverseInertia(const glm::vec3& v) const;
    glm::vec3 worldInertia(const glm::vec3& v) const;

    PhysicsWorld* physics_ = nullptr;
    BodySlot* slot_ = nullptr;
    unsigned freeze_ = 0;
    glm::vec3 velocity_ { 0.0f }; // kept while out of the world
    glm::vec3 angularVelocity_ { 0.0f }; // kept while out of the world
    glm::vec3 force_ { 0.0f }; // continuous, for the next step, N
    glm::vec3 torque_ { 0.0f }; // continuous, for the next step, N·m
    std::optional<glm::vec3> movePosition_;
    std::optional<glm::quat> moveRotation_;
    // The poses before and after the last step, for drawing between steps.
    DrawPose stepFrom_ { glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f) };
    DrawPose stepTo_ { glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f) };
    bool stepped_ = false;
};

inline void Rigidbody::reflect(TypeBuilder<Rigidbody>& t)
{
    t.name("Rigidbody").base<Component>();
    t.field("mass", &Rigidbody::mass).nonNegative();
    t.field("drag", &Rigidbody::drag).nonNegative();
    t.field("angularDrag", &Rigidbody::angularDrag).nonNegative();
    t.field("gravity", &Rigidbody::gravity);
    t.field("kinematic", &Rigidbody::kinematic);
    t.field("interpolate", &Rigidbody::interpolate);
    t.property<nlohmann::json>("freeze", &Rigidbody::freeze, &Rigidbody::setFreeze);
    // Refuse what parseFreeze refuses, so that a bad value is reported rather than ignored.
    t.info().fields.back().set = [](Component& c, const Value& v) {
        const nlohmann::json* j = v.as<nlohmann::json>();
        if (const std::string* s = v.as<std::string>()) {
            return static_cast<Rigidbody&>(c).setFreeze(nlohmann::json(*s));
        }
        return j != nullptr && static_cast<Rigidbody&>(c).setFreeze(*j);
    };
    t.property<glm::vec3>("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity);
    t.property<glm::vec3>("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity);
}

extern template const TypeInfo& TypeRegistry::add<Rigidbody>();

} // namespace fg
