/*
 * Turns Bullet's contact manifolds into enter, stay and exit callbacks on behaviours. After a
 * step, collect() compares the touching pairs with those remembered in contactPairs_ and
 * triggerPairs_ and queues sorted events; deliverQueued() then calls the behaviours. It has to run
 * before the next collect(), which clears the queue. Callbacks may change the world, so delivery
 * checks the pairs again, and drop() ends the pairs of a collider that leaves.
 */
#include "platform/physics/ContactEvents.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSlots.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <iterator>

namespace fg {

namespace {

constexpr float kTouchDistance = 0.005f; // a contact begins once surfaces are this close, metres
constexpr float kTriggerKeepDistance = 0.01f; // an overlap ends once surfaces are this far apart

} // namespace

namespace {

// An object with a shape slot stands for one collider and ignores the index. A body needs the
// child index to tell its parts apart, so -1 gives null for it.
Collider* colliderAt(const btCollisionObject* o, int childIndex)
{
    if (const ShapeSlot* s = shapeSlotOf(o)) {
        return s->collider;
    }
    if (const BodySlot* b = bodySlotOf(o)) {
        if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < b->members.size()) {
            return b->members[static_cast<std::size_t>(childIndex)];
        }
    }
    return nullptr;
}

} // namespace

void ContactEvents::collect(btCollisionDispatcher& dispatcher,
    const std::vector<PairShortcuts::DeepPair>& deepInside, std::uint64_t step)
{
    step_ = step;
    events_.clear();
    // Velocity of the body at a world point, from its state before the step. Static colliders and
    // placed triggers count as still.
    auto pointVelocity = [](const Collider& c, const glm::vec3& point) {
        const BodySlot* b = c.slot_ ? c.slot_->owner : nullptr;
        if (!b || (c.slot_ && c.slot_->placedTrigger)) {
            return glm::vec3(0.0f);
        }
        return b->preLinear + glm::cross(b->preAngular, point - b->prePosition);
    };
    auto bodyOf = [](const Collider& c) -> Rigidbody* {
        return c.slot_ && c.slot_->owner && !c.slot_->placedTrigger ? c.slot_->owner->rb : nullptr;
    };

    // Starting and ending use different distances, so a pair resting on the boundary does not
    // flicker. At 0.005 a known overlap goes on but a new one does not begin; at 0.02 the known
    // one is not marked as seen and ends.
    auto seeTrigger = [this](Collider* a, Collider* b, float distance) {
        const PairKey key { a->serial(), b->serial() };
        auto it = triggerPairs_.find(key);
        if (it != triggerPairs_.end()) {
            if (distance <= kTriggerKeepDistance) {
                it->second.seenStep = step_;
            }
        } else if (distance < 0.0f) {
            // `entered` starts false and turns true only when the enter event is delivered.
            triggerPairs_[key] = TriggerPair { a, b, false, step_ };
        }
    };
    // Pairs whose narrow phase was left out because one side is deep inside a trigger box: each of
    // its parts overlaps the trigger, as Bullet would have found.
    for (const PairShortcuts::DeepPair& deep : deepInside) {
        Collider* trigger = colliderAt(deep.trigger, -1);
        auto overlap = [&](Collider* other) {
            if (trigger && other && trigger != other) {
                // The lower serial always comes first, so a pair has one key whichever side is
                // reported first.
                const bool swap = trigger->serial() > other->serial();
                seeTrigger(swap ? other : trigger, swap ? trigger : other, -1.0f);
            }
        };
        if (const BodySlot* body = bodySlotOf(deep.other)) {
            // The smaller count keeps k within both lists should their lengths differ.
            const int parts
                = std::min(body->compound->getNumChildShapes(), static_cast<int>(body->members.size()));
            for (int k = 0; k < parts; ++k) {
                overlap(body->members[static_cast<std::size_t>(k)]);
            }
        } else {
            overlap(colliderAt(deep.other, -1));
        }
    }

    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // Bullet keeps a manifold while bounding boxes overlap, so one without points is no touch.
        if (points == 0) {
            continue;
        }
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool triggerPair = isTriggerObject(o0) || isTriggerObject(o1);
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* c0 = colliderAt(o0, pt.m_index0);
            Collider* c1 = colliderAt(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) {
                continue;
            }
            const bool swap = c0->serial() > c1->serial();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            const PairKey key { a->serial(), b->serial() };
            const float distance = pt.getDistance();
            if (triggerPair) {
                seeTrigger(a, b, distance);
                continue;
            }
            auto it = contactPairs_.find(key);
            if (it != contactPairs_.end()) {
                // A known contact lasts as long as it has any point, whatever the distance. This
                // also limits a pair to one enter event when several points begin in the same
                // step.
                it->second.seenStep = step_;
                continue;
            }
            // A contact starts when the surfaces meet, or when Bullet already pushed on it this step
            // (it stops bodies short of a contact it sees coming).
            if (distance > kTouchDistance && !(pt.getAppliedImpulse() > 0.0f)) {
                continue;
            }
            contactPairs_[key] = ContactPair { step_ };
            // Bullet's normal points from body 1 to body 0.
            const glm::vec3 point
                = (toGlm(pt.getPositionWorldOnA()) + toGlm(pt.getPositionWorldOnB())) * 0.5f;
            const glm::vec3 normalTo0 = toGlm(pt.m_normalWorldOnB);
            // Collision promises a normal towards the receiver. Bullet's points to body 0, so it
            // is flipped when `a` is body 1.
            const glm::vec3 normalToA = swap ? -normalTo0 : normalTo0;
            // If b falls at 10 m/s onto a static a, a hears (0, -10, 0) and b hears (0, 10, 0).
            const glm::vec3 relative = pointVelocity(*b, point) - pointVelocity(*a, point);
            Event e;
            e.kind = EventKind::CollisionEnter;
            e.key = key;
            e.a = a;
            e.b = b;
            e.forA = Collision { b, &b->object(), bodyOf(*b), point, normalToA, relative };
            e.forB = Collision { a, &a->object(), bodyOf(*a), point, -normalToA, -relative };
            events_.push_back(e);
        }
    }
    // Contacts not seen in this step are forgotten without an event, so touching again counts as a
    // new enter.
    for (auto it = contactPairs_.begin(); it != contactPairs_.end();) {
        it = it->second.seenStep == step_ ? std::next(it) : contactPairs_.erase(it);
    }
    for (auto it = triggerPairs_.begin(); it != triggerPairs_.end();) {
        TriggerPair& pair = it->second;
        Event e;
        e.key = it->first;
        e.a = pair.a;
        e.b = pair.b;
        // An overlap that ends before its enter was delivered disappears silently, so no behaviour
        // hears an exit without an enter.
        if (pair.seenStep != step_) {
            if (pair.entered) {
                e.kind = EventKind::TriggerExit;
                events_.push_back(e);
            }
            it = triggerPairs_.erase(it);
            continue;
        }
        e.kind = pair.entered ? EventKind::TriggerStay : EventKind::TriggerEnter;
        events_.push_back(e);
        ++it;
    }
    // Serials, unlike addresses, give the same delivery order from run to run. A pair has at most
    // one event of a kind, so there are no ties.
    std::sort(events_.begin(), events_.end(),
        [](const Event& x, const Event& y) { return x.kind != y.kind ? x.kind < y.kind : x.key < y.key; });
}

void ContactEvents::deliverQueued()
{
    // Callbacks may switch colliders off (which ends their pairs at once) or on again: each event
    // checks that what it reports still holds.
    std::vector<Event> events;
    // The loop works on its own vector, so callbacks cannot change the list it is walking.
    events.swap(events_);
    for (Event& e : events) {
        const bool registered = e.a->slot_ && e.b->slot_;
        switch (e.kind) {
        case EventKind::TriggerExit:
            // No check is needed: collect() has already erased this pair, so drop() can no longer
            // report its exit.
            deliver(*e.a, *e.b, e.kind, nullptr);
            deliver(*e.b, *e.a, e.kind, nullptr);
            break;
        case EventKind::TriggerEnter:
        case EventKind::TriggerStay: {
            auto it = triggerPairs_.find(e.key);
            if (!registered || it == triggerPairs_.end()) {
                break;
            }
            const bool enter = e.kind == EventKind::TriggerEnter;
            // An enter needs a pair not yet entered and a stay needs one that is. A mismatch means
            // the pair has changed since it was queued.
            if (it->second.entered == enter) {
                break;
            }
            // Set before the callbacks, so that a collider switched off inside one still gets its
            // exit from drop().
            it->second.entered = true;
            deliver(*e.a, *e.b, e.kind, nullptr);
            // If the first callback ended the pair, the exit has already gone out and an enter
            // must not follow it.
            if (e.b->slot_ && triggerPairs_.count(e.key)) {
                deliver(*e.b, *e.a, e.kind, nullptr);
            }
            break;
        }
        case EventKind::CollisionEnter:
            if (registered) {
                deliver(*e.a, *e.b, e.kind, &e.forA);
                if (e.a->slot_ && e.b->slot_) {
                    deliver(*e.b, *e.a, e.kind, &e.forB);
                }
            }
            break;
        }
    }
    // The old buffer goes back only if nothing was queued meanwhile, since the swap would lose
    // those events.
    if (events_.empty()) {
        events.clear();
        events_.swap(events); // keep the capacity
    }
}

// Sends to the collider's own object and to the object of the body it belongs to, which may be a
// parent.
void ContactEvents::deliver(Collider& self, Collider& other, EventKind kind, Collision* collision)
{
    SceneObject* primary = &self.object();
    SceneObject* secondary = nullptr;
    if (self.slot_ && self.slot_->owner) {
        secondary = &self.slot_->owner->rb->object();
    }
    deliverTo(primary, secondary, other, kind, collision);
}

void ContactEvents::deliverTo(
    SceneObject* primary, SceneObject* secondary, Collider& other, EventKind kind, Collision* collision)
{
    auto send = [&](SceneObject& o) {
        if (!o.activeInHierarchy()) {
            return; // going inactive or being destroyed: its behaviours hear nothing more
        }
        // By index: a callback may add components to the object.
        for (std::size_t i = 0; i < o.components().size(); ++i) {
            Behaviour* b = o.components()[i]->asBehaviour();
            if (!b || !b->isActiveAndEnabled()) {
                continue;
            }
            switch (kind) {
            case EventKind::TriggerExit:
                b->onTriggerExit(other);
                break;
            case EventKind::TriggerEnter:
                b->onTriggerEnter(other);
                break;
            case EventKind::TriggerStay:
                b->onTriggerStay(other);
                break;
            case EventKind::CollisionEnter:
                b->onCollisionEnter(*collision);
                break;
            }
        }
    };
    if (primary) {
        send(*primary);
    }
    // A collider on the body's own object would otherwise hear everything twice.
    if (secondary && secondary != primary) {
        send(*secondary);
    }
}

// Ends every pair of `c` at once. Contacts have no exit event, so only overlaps whose enter was
// delivered are reported, and none when `notify` is false.
void ContactEvents::drop(Collider& c, SceneObject* ownerObject, bool notify)
{
    for (auto it = contactPairs_.begin(); it != contactPairs_.end();) {
        const bool involved = it->first.first == c.serial() || it->first.second == c.serial();
        it = involved ? contactPairs_.erase(it) : std::next(it);
    }
    // Ended pairs are copied out and erased before any callback runs, because a callback may
    // change triggerPairs_ and invalidate the iterator.
    std::vector<TriggerPair> ended;
    for (auto it = triggerPairs_.begin(); it != triggerPairs_.end();) {
        if (it->second.a == &c || it->second.b == &c) {
            if (it->second.entered) {
                ended.push_back(it->second);
            }
            it = triggerPairs_.erase(it);
        } else {
            ++it;
        }
    }
    if (!notify) {
        return;
    }
    for (const TriggerPair& pair : ended) {
        Collider& other = pair.a == &c ? *pair.b : *pair.a;
        // `c` has left the world: its side hears through its object and the body it belonged to.
        deliverTo(&c.object(), ownerObject, other, EventKind::TriggerExit, nullptr);
        deliver(other, c, EventKind::TriggerExit, nullptr);
    }
}

} // namespace fg
