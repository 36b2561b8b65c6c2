#pragma once

#include "platform/core/EngineService.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/ShapeCast.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class btCollisionWorld;

namespace fg {

class Engine;
class SceneObject;
class Collider;
class Rigidbody;
class WheelCollider;
struct BodySlot;
struct ShapeSlot;
struct PhysicsBackend;
class ContactEvents;

/// The physics service: a Bullet dynamics world that mirrors the Rigidbody and Collider
/// components of the running scene and is stepped by the engine's fixed step (one engine step is
/// exactly one Bullet step, so the same scene and inputs give the same result every run).
///
/// One step, `physicsStep(dt)`, in this order:
///   1. structure: place colliders that joined, left or changed owner; rebuild changed shapes;
///   2. scene → physics: bodies whose transform other code moved go there; body settings (mass,
///      kinematic, gravity, freeze) and the poses of static colliders and triggers follow their
///      components;
///   3. our drag, then the wheels' forces, the continuous forces and torques of this step,
///      kinematic moves;
///   4. the Bullet step;
///   5. physics → scene: body poses go to their transforms; frozen axes are held;
///   6. contacts: trigger overlaps and touching pairs are compared with the last step's and the
///      resulting events are queued.
/// `afterPhysicsStep()` then delivers the queued events (see ContactEvents): trigger exits, then
/// enters, then stays, then collision enters, each group ordered by the serials of the two
/// colliders. Every live behaviour on a collider's object (and on its body's object, when that is
/// another object) hears about the other collider.
///
/// A collider that leaves the world (disabled, or its object deactivated or destroyed) ends its
/// trigger pairs at once: the other side's behaviours, and its own while its object stays active,
/// hear `onTriggerExit` straight away. A collision pair that separates and touches again reports
/// a new `onCollisionEnter`; one that stays touching reports once.
///
/// Trigger events need a Rigidbody (kinematic counts) or a collider that moves itself (a walking
/// character) on at least one side; collisions need a dynamic body on at least one side. Trigger
/// overlaps are measured on the poses the step starts from, as Bullet's own contacts are.
class PhysicsWorld : public EngineService {
public:
    /// Every layer.
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    /// What rays hit unless told otherwise: every layer but "Ignore Raycast" (2).
    static constexpr std::uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << 2);
    /// Rays longer than this (infinite ones included) are cut to it, metres.
    static constexpr float kMaxRayDistance = 100000.0f;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void physicsStep(float step) override;
    void afterPhysicsStep() override;

    /// World gravity, m/s²; (0, −9.81, 0) unless changed.
    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);

    /// The nearest collider along the ray on a layer in `layerMask` (bit n = layer n); of two at
    /// the same distance, the one with the lower serial. A ray never hits a collider whose shape
    /// contains its origin; triggers are hit only when `hitTriggers`. Boxes, spheres and capsules
    /// are hit exactly, at any size. `direction` need not be unit length (zero gives nothing);
    /// `maxDistance` may be infinite and is cut to kMaxRayDistance.
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
        float maxDistance = std::numeric_limits<float>::infinity(),
        std::uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = false);
    /// The same, limited to the named layers (names that are no layer are ignored).
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
        std::initializer_list<std::string_view> layerNames, bool hitTriggers = false);
    /// Bit mask of the named layers; names that are no layer add nothing.
    std::uint32_t layerMask(std::initializer_list<std::string_view> layerNames) const;

    /// The first solid collider (triggers never count) on a layer in `layerMask` that the capsule
    /// meets when swept from its place along `direction` (any length but zero) for `distance`
    /// metres; `ignore` is never met. Colliders the capsule already overlaps where it starts are
    /// not reported (see capsuleOverlaps). The hit's normal points out of the collider, its
    /// distance is how far the capsule's centre travels before it touches. Defined in ShapeCast.cpp.
    std::optional<RaycastHit> capsuleCast(const UprightCapsule& capsule, const glm::vec3& direction,
        float distance, const Collider* ignore = nullptr, std::uint32_t layerMask = kAllLayers);
    /// The solid colliders the capsule penetrates by more than `minDepth` metres, deepest first,
    /// at most `maxCount` of them written to `out`; returns how many were written.
    int capsuleOverlaps(const UprightCapsule& capsule, CapsulePenetration* out, int maxCount,
        const Collider* ignore = nullptr, std::uint32_t layerMask = kAllLayers, float minDepth = 1e-4f);

    /// Bodies and colliders in the world now.
    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }

private:
    friend class Rigidbody;
    friend class Collider;
    friend class WheelCollider;
    // Registration, called by the components.
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void addCollider(Collider& c);
    void removeCollider(Collider& c, bool notify);
    void addWheel(WheelCollider& w);
    void removeWheel(WheelCollider& w);

    // Phases of a step.
    void updateStructure(bool lookForChanges);
    void syncFromScene();
    void applyDragAndForces(float dt);
    void runWheels(float dt);
    void writeBack();

    // Helpers.
    void placeCollider(ShapeSlot& s);
    void unplaceCollider(ShapeSlot& s);
    void rebuildCompound(BodySlot& b);
    void applyBodySettings(BodySlot& b, bool force);
    void refreshProxy(void* collisionObject);
    /// Files the object's current box in the ray grid (under `entry`, which it sets when new).
    void fileRayBox(const void* collisionObject, int& entry, std::uint32_t kind);
    void dropRayBox(int& entry);
    void fileBodyRayBox(BodySlot& b);
    void teleport(BodySlot& b, const glm::vec3& p, const glm::quat& q);
    /// The body's bounding box is stale: the next query brings it up to date.
    void markMoved(BodySlot& b);
    BodySlot* ownerBodyOf(const Collider& c) const;
    /// Brings the bounding boxes the queries use up to date; does nothing when nothing moved.
    void prepareQueries();
    /// A ray cast on prepared boxes (`castRay` prepares first).
    std::optional<RaycastHit> castPrepared(const glm::vec3& origin, const glm::vec3& direction,
        float maxDistance, std::uint32_t layerMask, bool hitTriggers, const void* ignore);
    btCollisionWorld& collisionWorld();
    std::optional<RaycastHit> castRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
        std::uint32_t layerMask, bool hitTriggers, const void* ignore);

    Engine& engine_;
    std::unique_ptr<PhysicsBackend> bt_;
    // Flat and ordered by serial: every phase walks them, in the same order every run.
    std::vector<std::unique_ptr<BodySlot>> bodies_; // by the Rigidbody's serial
    std::vector<std::unique_ptr<ShapeSlot>> colliders_; // by the Collider's serial
    std::vector<WheelCollider*> wheels_; // by serial
    std::unique_ptr<ContactEvents> contacts_;
    struct WheelContact {
        WheelCollider* wheel = nullptr;
        Rigidbody* rb = nullptr;
        RaycastHit hit;
        glm::vec3 origin { 0.0f };
        float length = 0.0f;
    };
    std::vector<WheelContact> wheelContacts_; // scratch of one step
    bool structureDirty_ = false;
    bool compoundsDirty_ = true; // some body's members changed: its compound needs rebuilding
    bool aabbsDirty_ = false; // any bounding box may be stale
    bool bodyAabbsDirty_ = false; // only the bodies moved (by the last step)
    std::vector<BodySlot*> movedBodies_; // bodies put elsewhere since the last query
    std::uint64_t stepCount_ = 0;
};

} // namespace fg
