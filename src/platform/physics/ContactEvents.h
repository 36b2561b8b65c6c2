#pragma once

#include "platform/physics/Collision.h"
#include "platform/physics/PairShortcuts.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class btCollisionDispatcher;

namespace fg {

class Collider;
class SceneObject;

/// The physics world's trigger overlaps and touching pairs, step by step, and the events they
/// make.
///
/// `collect` reads Bullet's contact manifolds after a step (and the pairs Bullet left out because
/// one side is deep inside a trigger box), compares them with the last step's and queues the
/// events; `deliverQueued` then delivers them: trigger exits, then enters, then stays, then
/// collision enters, each group ordered by the serials of the two colliders. Every live behaviour
/// on a collider's object (and on its body's object, when that is another object) hears about the
/// other collider. An overlap starts when surfaces penetrate and ends once they are more than
/// 1 cm apart; a contact starts once they are within 5 mm or Bullet pushed on it.
class ContactEvents {
public:
    void collect(btCollisionDispatcher& dispatcher, const std::vector<PairShortcuts::DeepPair>& deepInside,
        std::uint64_t step);
    void deliverQueued();
    /// A collider leaves the world: its pairs end at once. With `notify`, the other sides of its
    /// trigger pairs hear the exit, and so does its own side through its object and
    /// `ownerObject` (the body it belonged to).
    void drop(Collider& c, SceneObject* ownerObject, bool notify);

private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>; // serials of two colliders, smaller first
    enum class EventKind { TriggerExit, TriggerEnter, TriggerStay, CollisionEnter };
    struct TriggerPair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool entered = false; // its enter has been delivered
        std::uint64_t seenStep = 0;
    };
    struct ContactPair {
        std::uint64_t seenStep = 0;
    };
    struct Event {
        EventKind kind = EventKind::TriggerStay;
        PairKey key;
        Collider* a = nullptr;
        Collider* b = nullptr;
        Collision forA; // what a hears (collisions only)
        Collision forB;
    };

    static void deliver(Collider& self, Collider& other, EventKind kind, Collision* collision);
    static void deliverTo(
        SceneObject* primary, SceneObject* secondary, Collider& other, EventKind kind, Collision* collision);

    std::map<PairKey, TriggerPair> triggerPairs_;
    std::map<PairKey, ContactPair> contactPairs_;
    std::vector<Event> events_;
    std::uint64_t step_ = 0;
};

} // namespace fg
