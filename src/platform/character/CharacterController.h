#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/ShapeCast.h"
#include "platform/reflect/TypeBuilder.h"

#include <glm/vec3.hpp>

namespace fg {

class PhysicsWorld;
struct RaycastHit;

/// A walking character: an upright capsule that moves itself with sweeps through the physics
/// world instead of being pushed by it. It is a collider of its own (static for the bodies it
/// meets, which bounce off it as off a wall), and trigger volumes see it as they see bodies, so a
/// walker tagged "Player" fires their enter and leave callbacks.
///
/// Every frame (scaled time, so nothing moves while the game is frozen) it walks in the direction
/// set by `setMoveDirection` (its input component writes it) at `speed`, turning towards it at
/// `turnSpeed`, and falls under the world's gravity when nothing holds it up. One move, in order:
///   1. out of anything it sits in (a body that moved into it, a bad placement);
///   2. up by `stepOffset` when it stands on ground and walks;
///   3. sideways along the walk, sliding along what it meets (treated as upright walls, so
///      nothing lifts it but the step);
///   4. down by what it stepped up plus `stepOffset` (keeps it on the ground down slopes and
///      steps) or by its fall. It stands where it lands when the ground is walkable: a slope of at
///      most `slopeLimit` degrees, or the top of an edge. Landing a step on steeper ground undoes
///      the step; steeper ground it falls on lets it slide down.
/// It keeps `skinWidth` off every surface, so sweeps never start inside one and it never sinks
/// into the ground or passes through a wall at any speed.
///
/// Its own sweeps rather than Bullet's kinematic character: that one moves a ghost object by
/// penetration recovery, so it can sink into thin ground at a fast fall, jitters along walls and
/// has no step-undo on steep ground; here every rule above is explicit and the sweeps use the same
/// world queries (and layers) as the rest of the game.
///
/// The capsule's sizes are metres, whatever the object's scale. `center` is in the object's
/// local frame; the default puts the object's origin at the feet.
class CharacterController : public Collider {
public:
    /// Falls never get faster than this, m/s.
    static constexpr float kMaxFallSpeed = 50.0f;
    /// A frame longer than this (a hitch) moves the walker as if it were this long, seconds.
    static constexpr float kMaxStep = 0.1f;

    float speed = 4.0f; ///< walking speed at full input, m/s, >= 0
    float turnSpeed = 540.0f; ///< how fast it turns towards its walk, degrees per second, >= 0
    float radius = 0.3f; ///< metres, > 0
    float height = 1.8f; ///< full height, caps included, metres, >= 2 × radius
    glm::vec3 center { 0.0f, 0.9f, 0.0f }; ///< capsule centre in the object's frame, metres
    float stepOffset = 0.3f; ///< tallest step it walks up, metres, >= 0
    float slopeLimit = 45.0f; ///< steepest slope it walks up, degrees, 0-90
    float skinWidth = 0.01f; ///< gap kept to every surface, metres, > 0

    CharacterController() = default;

    void update() override;
    /// Out of the physics world (trigger volumes hear it leave) and standing still: no velocity,
    /// no walk, no fall; it finds the ground again when enabled.
    void onDisable() override;

    /// The walk wished for, in world space: only its horizontal part counts, and a length above 1
    /// counts as 1 (the walk is then at `speed`). Zero stops the walker at once.
    void setMoveDirection(const glm::vec3& direction);
    const glm::vec3& moveDirection() const { return moveDirection_; }

    /// One move by a world displacement (its horizontal part walks with steps and slides, its
    /// vertical part is added to the fall), taking `dt` seconds for the velocity it reports.
    void move(const glm::vec3& displacement, float dt);

    /// Puts the walker at a world position (its feet, the object's origin) and optionally turns
    /// it; it forgets its fall and finds the ground again on its next move.
    void teleport(const glm::vec3& position);
    void teleport(const glm::vec3& position, const glm::vec3& eulerDegrees);

    /// World velocity of its last move, m/s.
    const glm::vec3& velocity() const { return velocity_; }
    /// It stood on walkable ground at the end of its last move.
    bool isGrounded() const { return grounded_; }

    bool containsPoint(const glm::vec3& worldPoint) const override;
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    ShapeKey shapeKey() const override { return { radius, height, 0, 0, 0, 0, 0, 0 }; }
    glm::vec3 shapeCenter() const override { return center; }
    float volume(const glm::vec3& scale) const override;
    bool canBeDynamic() const override { return false; }
    bool movesItself() const override { return true; }

    static void reflect(TypeBuilder<CharacterController>& t);

private:
    template <class T> void ignoreWrite(T) { }

    UprightCapsule capsuleAt(const glm::vec3& capsuleCenter) const;
    float clampedRadius() const;
    float halfSegment() const;
    /// The capsule's world centre for the object's current pose.
    glm::vec3 capsuleCenter() const;
    void depenetrate(PhysicsWorld& physics, glm::vec3& c) const;
    /// How far the capsule moves along `direction` (unit) before it comes within the skin.
    float freeDistance(
        PhysicsWorld& physics, const glm::vec3& c, const glm::vec3& direction, float distance) const;
    glm::vec3 slide(PhysicsWorld& physics, glm::vec3 c, glm::vec3 displacement, bool upright) const;
    bool isWalkable(PhysicsWorld& physics, const RaycastHit& hit, const glm::vec3& c) const;
    /// Steps 2-4 of a move from capsule centre `c`; false when a step landed on steep ground.
    bool walkFrom(PhysicsWorld& physics, glm::vec3& c, const glm::vec3& horizontal, float fall, bool step);

    glm::vec3 moveDirection_ { 0.0f };
    glm::vec3 velocity_ { 0.0f };
    float fallSpeed_ = 0.0f; // m/s downwards
    bool grounded_ = false;
};

inline void CharacterController::reflect(TypeBuilder<CharacterController>& t)
{
    t.name("CharacterController").base<Collider>();
    t.field("speed", &CharacterController::speed);
    t.field("turnSpeed", &CharacterController::turnSpeed);
    t.field("radius", &CharacterController::radius).nonNegative();
    t.field("height", &CharacterController::height).nonNegative();
    t.field("center", &CharacterController::center);
    t.field("stepOffset", &CharacterController::stepOffset);
    t.field("slopeLimit", &CharacterController::slopeLimit);
    t.field("skinWidth", &CharacterController::skinWidth).nonNegative();
    // Read-only state: writes are refused.
    t.property<glm::vec3>(
        "velocity", &CharacterController::velocity, &CharacterController::ignoreWrite<glm::vec3>);
    t.info().fields.back().set = [](Component&, const Value&) { return false; };
    t.property<bool>("isGrounded", &CharacterController::isGrounded, &CharacterController::ignoreWrite<bool>);
    t.info().fields.back().set = [](Component&, const Value&) { return false; };
}

extern template const TypeInfo& TypeRegistry::add<CharacterController>();

} // namespace fg
