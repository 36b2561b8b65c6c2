// The physics service.
//
// Sections:
//   1. Constants and helpers
//   2. Life of the service
//   3. Registration (bodies, colliders, wheels)
//   4. The step, phase by phase
//   5. Contact events (the bookkeeping is ContactEvents)
//   6. Ray casts (the query itself is RayQuery; the Bullet objects are in PhysicsBackend.h)

#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Log.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvents.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/PhysicsSlots.h"
#include "platform/physics/RayQuery.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace fg {

// ---------------------------------------------------------------------------------------------
// 1. Constants and helpers
// ---------------------------------------------------------------------------------------------

namespace {

constexpr std::uint32_t kIgnoreRaycastLayer = 2;
constexpr std::uint32_t kWaterLayer = 4;
// The kinds of box in the ray grid.
constexpr std::uint32_t kRayBody = 0;
constexpr std::uint32_t kRaySolid = 1;
constexpr std::uint32_t kRayTrigger = 2;
// Water is no ground for a wheel: a plane that comes down on the sea meets it with its hull.
constexpr std::uint32_t kWheelLayers
    = PhysicsWorld::kAllLayers & ~(1u << kIgnoreRaycastLayer) & ~(1u << kWaterLayer);

glm::vec3 safeNormalize(const glm::vec3& v)
{
    const float len = glm::length(v);
    return len > 1e-12f ? v / len : glm::vec3(0.0f);
}

btTransform makeTransform(const glm::vec3& p, const glm::quat& q)
{
    return btTransform(toBt(q), toBt(p));
}

float safeDrag(float drag)
{
    return std::isfinite(drag) && drag > 0.0f ? drag : 0.0f;
}

std::uint64_t serialOf(const std::unique_ptr<BodySlot>& b)
{
    return b->rb->serial();
}
std::uint64_t serialOf(const std::unique_ptr<ShapeSlot>& s)
{
    return s->collider->serial();
}
std::uint64_t serialOf(const WheelCollider* w)
{
    return w->serial();
}

// Where `serial` is (or would go) in a list kept in order of serials.
template <class List> auto findSerial(List& list, std::uint64_t serial)
{
    return std::lower_bound(list.begin(), list.end(), serial,
        [](const auto& entry, std::uint64_t wanted) { return serialOf(entry) < wanted; });
}

template <class List> bool holdsSerial(List& list, typename List::iterator at, std::uint64_t serial)
{
    return at != list.end() && serialOf(*at) == serial;
}

// Element by element, as == on the arrays, without a call per element.
bool sameKey(const Collider::ShapeKey& a, const Collider::ShapeKey& b)
{
    bool same = true;
    for (std::size_t i = 0; i < a.size(); ++i) {
        same &= a[i] == b[i];
    }
    return same;
}

// Identifies the chain of parents above a collider, to notice it being moved in the hierarchy.
std::uintptr_t hierarchyKey(const Collider& c)
{
    std::uintptr_t key = 0;
    for (const Transform* t = c.transform().parent(); t; t = t->parent()) {
        key = key * 1000003u ^ reinterpret_cast<std::uintptr_t>(t);
    }
    return key;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// 2. Life of the service
// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine)
    , bt_(std::make_unique<PhysicsBackend>())
    , contacts_(std::make_unique<ContactEvents>())
{
    bt_->world.setGravity(toBt(bt_->gravity));
    // Moving a box looks for the new pairs it makes once per step (in the step's own pass over
    // the tree) instead of at each move: bodies, their parts and triggers move several times a
    // step, and the queries in between read the tree, not the pairs.
    bt_->broadphase.m_deferedcollide = true;
    // The step refreshes the boxes of awake objects only, that is of the bodies: a collider of its
    // own gets a new box when syncFromScene moves it or it is placed again, and at no other time,
    // so a scene's fixed colliders cost nothing per step.
    bt_->world.setForceUpdateAllAabbs(false);
    bt_->world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
}

PhysicsWorld::~PhysicsWorld()
{
    // Bullet's world must not outlive the objects it points to, nor the components point here.
    for (auto& s : colliders_) {
        if (s->object) {
            bt_->world.removeCollisionObject(s->object.get());
        }
        s->collider->physics_ = nullptr;
        s->collider->slot_ = nullptr;
    }
    for (auto& b : bodies_) {
        bt_->world.removeRigidBody(b->body.get());
        b->rb->physics_ = nullptr;
        b->rb->slot_ = nullptr;
    }
    for (WheelCollider* w : wheels_) {
        w->physics_ = nullptr;
    }
}

glm::vec3 PhysicsWorld::gravity() const
{
    return bt_->gravity;
}

void PhysicsWorld::setGravity(const glm::vec3& g)
{
    bt_->gravity = g;
    bt_->world.setGravity(toBt(g));
}

// ---------------------------------------------------------------------------------------------
// 3. Registration
// ---------------------------------------------------------------------------------------------

void PhysicsWorld::addBody(Rigidbody& rb)
{
    if (rb.slot_) {
        return;
    }
    auto slot = std::make_unique<BodySlot>();
    BodySlot& b = *slot;
    b.rb = &rb;
    b.compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get(), btVector3(1, 1, 1));
    info.m_linearDamping = 0.0f; // drag is ours
    info.m_angularDamping = 0.0f;
    info.m_friction = 0.6f;
    info.m_restitution = 0.0f;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(kSlotBody);
    b.body->setUserPointer(&b);
    b.body->setActivationState(DISABLE_DEACTIVATION);
    b.inertia = glm::vec3(1.0f / 6.0f);

    const Transform& t = rb.transform();
    const glm::vec3 p = t.position();
    const glm::quat q = t.rotation();
    b.body->setCenterOfMassTransform(makeTransform(p, q));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.writtenPosition = p;
    b.writtenRotation = q;
    b.frozenPosition = p;
    b.frozenRotation = q;

    rb.physics_ = this;
    rb.slot_ = &b;
    applyBodySettings(b, true);
    b.body->setLinearVelocity(toBt(rb.velocity_));
    b.body->setAngularVelocity(toBt(rb.angularVelocity_));
    bt_->world.addRigidBody(b.body.get());
    fileBodyRayBox(b);
    bodies_.insert(findSerial(bodies_, rb.serial()), std::move(slot));
    structureDirty_ = true;
    compoundsDirty_ = true;
    aabbsDirty_ = true;
}

void PhysicsWorld::removeBody(Rigidbody& rb)
{
    auto it = findSerial(bodies_, rb.serial());
    if (!holdsSerial(bodies_, it, rb.serial())) {
        rb.physics_ = nullptr;
        rb.slot_ = nullptr;
        return;
    }
    std::unique_ptr<BodySlot> slot = std::move(*it);
    bodies_.erase(it);
    BodySlot& b = *slot;
    std::erase(movedBodies_, &b);
    rb.velocity_ = toGlm(b.body->getLinearVelocity());
    rb.angularVelocity_ = toGlm(b.body->getAngularVelocity());
    // Its colliders (members and triggers that follow it) find their new owner at the next update.
    for (auto& s : colliders_) {
        if (s->owner == &b) {
            unplaceCollider(*s);
            s->owner = nullptr;
        }
    }
    bt_->world.removeRigidBody(b.body.get());
    dropRayBox(b.rayEntry);
    rb.physics_ = nullptr;
    rb.slot_ = nullptr;
    structureDirty_ = true;
    aabbsDirty_ = true;
}

void PhysicsWorld::addCollider(Collider& c)
{
    if (c.slot_) {
        return;
    }
    auto slot = std::make_unique<ShapeSlot>();
    slot->collider = &c;
    c.physics_ = this;
    c.slot_ = slot.get();
    colliders_.insert(findSerial(colliders_, c.serial()), std::move(slot));
    structureDirty_ = true;
}

void PhysicsWorld::removeCollider(Collider& c, bool notify)
{
    auto it = findSerial(colliders_, c.serial());
    if (!holdsSerial(colliders_, it, c.serial())) {
        c.physics_ = nullptr;
        c.slot_ = nullptr;
        return;
    }
    std::unique_ptr<ShapeSlot> slot = std::move(*it);
    colliders_.erase(it);
    SceneObject* ownerObject = slot->owner ? &slot->owner->rb->object() : nullptr;
    unplaceCollider(*slot);
    c.physics_ = nullptr;
    c.slot_ = nullptr;
    contacts_->drop(c, notify ? ownerObject : nullptr, notify);
}

void PhysicsWorld::addWheel(WheelCollider& w)
{
    w.physics_ = this;
    auto it = findSerial(wheels_, w.serial());
    if (!holdsSerial(wheels_, it, w.serial())) {
        wheels_.insert(it, &w);
    }
}

void PhysicsWorld::removeWheel(WheelCollider& w)
{
    if (auto it = findSerial(wheels_, w.serial()); holdsSerial(wheels_, it, w.serial())) {
        wheels_.erase(it);
    }
    w.physics_ = nullptr;
    w.grounded_ = false;
    w.load_ = 0.0f;
}

BodySlot* PhysicsWorld::ownerBodyOf(const Collider& c) const
{
    if (!c.canBeDynamic()) {
        return nullptr;
    }
    for (const SceneObject* o = &c.object(); o; o = o->parent()) {
        for (const auto& component : o->components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get());
                rb && rb->slot_ && rb->physics_ == this) {
                return rb->slot_;
            }
        }
    }
    return nullptr;
}

void PhysicsWorld::placeCollider(ShapeSlot& s)
{
    const Collider& c = *s.collider;
    const Transform& t = c.transform();
    s.scale = t.lossyScale();
    s.key = c.shapeKey();
    s.shape = c.makeShape(s.scale);
    s.placedTrigger = c.trigger;
    s.placed = true;
    s.synced = false;
    s.childIndex = -1;
    aabbsDirty_ = true;
    if (s.owner && !s.placedTrigger) {
        s.owner->members.push_back(s.collider);
        s.owner->membersDirty = true;
        compoundsDirty_ = true;
        return;
    }
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.object->setUserIndex(kSlotShape);
    s.object->setUserPointer(&s);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (s.placedTrigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    s.object->setCollisionFlags(flags);
    s.object->setActivationState(ISLAND_SLEEPING); // its box is ours to refresh (see the constructor)
    s.object->setFriction(0.6f);
    s.lastPosition = t.transformPoint(c.shapeCenter());
    s.lastRotation = t.rotation();
    s.object->setWorldTransform(makeTransform(s.lastPosition, s.lastRotation));
    bt_->world.addCollisionObject(
        s.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    fileRayBox(s.object.get(), s.rayEntry, s.placedTrigger ? kRayTrigger : kRaySolid);
}

void PhysicsWorld::unplaceCollider(ShapeSlot& s)
{
    if (!s.placed) {
        return;
    }
    if (s.object) {
        bt_->world.removeCollisionObject(s.object.get());
        dropRayBox(s.rayEntry);
        s.object.reset();
    } else if (BodySlot* b = s.owner) {
        // Take the child out now: the shape is about to go. Bullet moves the last child into the
        // hole, and the member list follows it.
        auto it = std::find(b->members.begin(), b->members.end(), s.collider);
        if (it != b->members.end()) {
            const auto index = static_cast<std::size_t>(it - b->members.begin());
            if (s.childIndex >= 0 && s.childIndex < b->compound->getNumChildShapes()) {
                b->compound->removeChildShapeByIndex(s.childIndex);
                std::swap(b->members[index], b->members.back());
                b->members.pop_back();
                if (index < b->members.size()) {
                    b->members[index]->slot_->childIndex = static_cast<int>(index);
                }
            } else {
                b->members.erase(it);
            }
        }
        b->membersDirty = true;
        compoundsDirty_ = true;
    }
    s.placed = false;
    s.childIndex = -1;
    aabbsDirty_ = true;
}

void PhysicsWorld::rebuildCompound(BodySlot& b)
{
    btCompoundShape& compound = *b.compound;
    while (compound.getNumChildShapes() > 0) {
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    }
    std::sort(b.members.begin(), b.members.end(),
        [](const Collider* x, const Collider* y) { return x->serial() < y->serial(); });
    const Transform& bodyTransform = b.rb->transform();
    const glm::vec3 bodyPosition = bodyTransform.position();
    const glm::quat inverseBody = glm::inverse(bodyTransform.rotation());

    float totalVolume = 0.0f;
    for (Collider* c : b.members) {
        totalVolume += std::max(0.0f, c->volume(c->slot_->scale));
    }
    glm::mat3 inertia(0.0f);
    for (std::size_t i = 0; i < b.members.size(); ++i) {
        Collider* c = b.members[i];
        ShapeSlot& s = *c->slot_;
        const Transform& t = c->transform();
        s.lastPosition = inverseBody * (t.transformPoint(c->shapeCenter()) - bodyPosition);
        s.lastRotation = inverseBody * t.rotation();
        s.synced = false; // placed from the world pose: the next sync places it from the body down
        s.childIndex = static_cast<int>(i);
        compound.addChildShape(makeTransform(s.lastPosition, s.lastRotation), s.shape.get());

        // Each collider's share of a unit mass, by volume; its inertia turned into the body's axes
        // and moved to the body's origin.
        const float share = totalVolume > 0.0f ? std::max(0.0f, c->volume(s.scale)) / totalVolume
                                               : 1.0f / static_cast<float>(b.members.size());
        btVector3 local;
        s.shape->calculateLocalInertia(share, local);
        const glm::mat3 r = glm::mat3_cast(s.lastRotation);
        const glm::mat3 own = r
            * glm::mat3(glm::vec3(local.x(), 0, 0), glm::vec3(0, local.y(), 0), glm::vec3(0, 0, local.z()))
            * glm::transpose(r);
        const glm::vec3 d = s.lastPosition;
        const glm::mat3 shift = share * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
        inertia += own + shift;
    }
    if (b.members.empty()) {
        b.inertia = glm::vec3(1.0f / 6.0f); // a unit cube
    } else {
        b.inertia = glm::max(glm::vec3(inertia[0][0], inertia[1][1], inertia[2][2]), glm::vec3(1e-6f));
    }
    compound.recalculateLocalAabb();
    b.membersDirty = false;
    b.mass = -1.0f; // mass properties follow the new inertia
    applyBodySettings(b, false);
    aabbsDirty_ = true;
}

void PhysicsWorld::applyBodySettings(BodySlot& b, bool force)
{
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    const bool kinematic = rb.kinematic;
    const float mass = rb.effectiveMass();
    const bool gravity = rb.gravity;
    const unsigned freeze = rb.freeze_;
    const bool kinematicChanged = force || kinematic != b.kinematic;
    const bool massChanged = kinematicChanged || mass != b.mass;

    if (kinematicChanged) {
        int flags = body.getCollisionFlags();
        flags = kinematic ? (flags | btCollisionObject::CF_KINEMATIC_OBJECT)
                          : (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setCollisionFlags(flags);
    }
    if (massChanged) {
        if (kinematic) {
            body.setMassProps(0.0f, btVector3(0, 0, 0));
        } else {
            body.setMassProps(mass, toBt(b.inertia * mass));
        }
        body.updateInertiaTensor();
    }
    if (massChanged || gravity != b.gravity) {
        int flags = body.getFlags();
        flags = gravity ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY);
        body.setFlags(flags);
        body.setGravity(gravity && !kinematic ? toBt(bt_->gravity) : btVector3(0, 0, 0));
    }
    if (force || freeze != b.freeze) {
        auto factor = [freeze](unsigned x, unsigned y, unsigned z) {
            return btVector3(
                (freeze & x) ? 0.0f : 1.0f, (freeze & y) ? 0.0f : 1.0f, (freeze & z) ? 0.0f : 1.0f);
        };
        body.setLinearFactor(
            factor(Rigidbody::kFreezePositionX, Rigidbody::kFreezePositionY, Rigidbody::kFreezePositionZ));
        body.setAngularFactor(
            factor(Rigidbody::kFreezeRotationX, Rigidbody::kFreezeRotationY, Rigidbody::kFreezeRotationZ));
        // The implicit gyroscopic term would turn a body about an axis it may not turn about.
        int flags = body.getFlags();
        flags = (freeze & Rigidbody::kFreezeRotation) ? (flags & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)
                                                      : (flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        body.setFlags(flags);
        b.frozenPosition = toGlm(body.getWorldTransform().getOrigin());
        b.frozenRotation = toGlm(body.getWorldTransform().getRotation());
    }
    b.kinematic = kinematic;
    b.mass = mass;
    b.gravity = gravity;
    b.freeze = freeze;
    if (kinematicChanged && !force) {
        refreshProxy(&body);
    }
}

void PhysicsWorld::refreshProxy(void* collisionObject)
{
    // Pairs are filtered when they are made: take the object out and back in so that they are
    // made again with its new kind.
    auto* o = static_cast<btCollisionObject*>(collisionObject);
    if (auto* body = btRigidBody::upcast(o)) {
        bt_->world.removeRigidBody(body);
        bt_->world.addRigidBody(body);
    } else {
        bt_->world.removeCollisionObject(o);
        bt_->world.addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        if (auto* s = const_cast<ShapeSlot*>(shapeSlotOf(o))) {
            fileRayBox(o, s->rayEntry, s->placedTrigger ? kRayTrigger : kRaySolid);
        }
    }
    aabbsDirty_ = true;
}

void PhysicsWorld::fileRayBox(const void* collisionObject, int& entry, std::uint32_t kind)
{
    const auto* o = static_cast<const btCollisionObject*>(collisionObject);
    btVector3 min;
    btVector3 max;
    if (const btBroadphaseProxy* proxy = o->getBroadphaseHandle()) {
        // The box Bullet was given last (its own bounds, a little larger): every caller has just
        // brought it up to date.
        min = proxy->m_aabbMin;
        max = proxy->m_aabbMax;
    } else {
        o->getCollisionShape()->getAabb(o->getWorldTransform(), min, max);
    }
    if (entry < 0) {
        entry = bt_->rays.add(o, kind, toGlm(min), toGlm(max));
    } else {
        bt_->rays.move(entry, toGlm(min), toGlm(max));
    }
}

void PhysicsWorld::dropRayBox(int& entry)
{
    if (entry >= 0) {
        bt_->rays.remove(entry);
        entry = -1;
    }
}

void PhysicsWorld::fileBodyRayBox(BodySlot& b)
{
    fileRayBox(b.body.get(), b.rayEntry, kRayBody);
}

void PhysicsWorld::teleport(BodySlot& b, const glm::vec3& p, const glm::quat& q)
{
    const btTransform tr = makeTransform(p, q);
    b.body->setCenterOfMassTransform(tr);
    b.body->setInterpolationWorldTransform(tr);
    const Transform& t = b.rb->transform();
    b.writtenPosition = t.position();
    b.writtenRotation = t.rotation();
    b.frozenPosition = p;
    b.frozenRotation = q;
    markMoved(b);
}

void PhysicsWorld::markMoved(BodySlot& b)
{
    // Once every body is due (after a step) there is no need to list them one by one.
    if (!bodyAabbsDirty_ && !b.aabbStale) {
        b.aabbStale = true;
        movedBodies_.push_back(&b);
    }
}

// ---------------------------------------------------------------------------------------------
// 4. The step
// ---------------------------------------------------------------------------------------------

void PhysicsWorld::physicsStep(float step)
{
    ++stepCount_;
    updateStructure(true); // 1. structure
    syncFromScene(); // 2. scene → physics
    applyDragAndForces(step); // 3. drag, wheels, forces, kinematic moves
    bt_->dispatcher.shortcuts.beginStep();
    bt_->world.stepSimulation(step, 0); // 4. one Bullet step of exactly `step` seconds
    writeBack(); // 5. physics → scene
    contacts_->collect(bt_->dispatcher, bt_->dispatcher.shortcuts.deepInside(), stepCount_); // 6. events
}

void PhysicsWorld::updateStructure(bool lookForChanges)
{
    // A collider that became (or stopped being) a trigger, or that moved to another parent,
    // may belong elsewhere now.
    if (lookForChanges) {
        for (auto& s : colliders_) {
            if (s->placed
                && (s->collider->trigger != s->placedTrigger
                    || hierarchyKey(*s->collider) != s->hierarchyKey)) {
                structureDirty_ = true;
            }
        }
    }
    if (structureDirty_) {
        structureDirty_ = false;
        for (auto& s : colliders_) {
            BodySlot* owner = ownerBodyOf(*s->collider);
            if (!s->placed || owner != s->owner || s->collider->trigger != s->placedTrigger) {
                unplaceCollider(*s);
                s->owner = owner;
                placeCollider(*s);
            }
            s->hierarchyKey = hierarchyKey(*s->collider);
        }
    }
    // Only when some body's members changed: ray casts come here too, several times a step.
    if (compoundsDirty_) {
        compoundsDirty_ = false;
        for (auto& b : bodies_) {
            if (b->membersDirty) {
                rebuildCompound(*b);
            }
        }
    }
}

void PhysicsWorld::syncFromScene()
{
    // Bodies that other code moved go where their transforms are; settings follow the fields.
    for (auto& b : bodies_) {
        const Transform& t = b->rb->transform();
        const glm::vec3 p = t.position();
        const glm::quat q = t.rotation();
        if (p != b->writtenPosition || q != b->writtenRotation) {
            teleport(*b, p, q);
        }
        applyBodySettings(*b, false);
    }
    // Colliders: rebuild changed shapes, then follow the transforms.
    bool anyMemberMoved = false;
    for (auto& sp : colliders_) {
        ShapeSlot& s = *sp;
        if (!s.placed) {
            continue;
        }
        const Collider& c = *s.collider;
        const Transform& t = c.transform();
        const bool member = !s.object;
        const Transform* ownerTransform = member ? &s.owner->rb->transform() : nullptr;
        // Most colliders keep still: when neither their transforms nor their shape changed since
        // the last sync, this one would find nothing to do either. The counts are the cheapest to
        // compare and the likeliest to differ, so they come first.
        const glm::vec3 center = c.shapeCenter();
        if (s.synced && t.changeCount() == s.syncedChanges
            && (!ownerTransform || ownerTransform->changeCount() == s.syncedOwnerChanges)
            && center == s.syncedCenter && sameKey(c.shapeKey(), s.key)) {
            continue;
        }
        const Collider::ShapeKey key = c.shapeKey();
        // A member shape sits in its body's frame, worked out down from the body so that parts
        // that keep still on a moving body keep exactly the same place in it.
        const std::optional<Transform::Pose> relative
            = member ? t.poseIn(s.owner->rb->transform()) : std::nullopt;
        const Transform::Pose pose = relative ? *relative : t.pose();
        const glm::vec3 scale = pose.scale;
        if (key != s.key || scale != s.scale) {
            std::unique_ptr<btCollisionShape> old = std::move(s.shape);
            s.scale = scale;
            s.key = key;
            s.shape = c.makeShape(scale);
            if (member) {
                rebuildCompound(*s.owner); // drops the old shape before it goes
            } else {
                s.object->setCollisionShape(s.shape.get());
                refreshProxy(s.object.get());
            }
            aabbsDirty_ = true;
        }
        glm::vec3 p = pose.transformPoint(center);
        glm::quat q = pose.rotation;
        if (member && !relative) {
            const Transform& bt = s.owner->rb->transform();
            const glm::quat inverseBody = glm::inverse(bt.rotation());
            p = inverseBody * (p - bt.position());
            q = inverseBody * q;
        }
        if (p != s.lastPosition || q != s.lastRotation) {
            s.lastPosition = p;
            s.lastRotation = q;
            if (member) {
                // The compound's box follows once all of its parts have moved, below.
                s.owner->compound->updateChildTransform(s.childIndex, makeTransform(p, q), false);
                s.owner->membersMoved = true;
                anyMemberMoved = true;
            } else {
                s.object->setWorldTransform(makeTransform(p, q));
                // The only place its box follows a move: Bullet's step leaves it alone.
                if (s.object->getBroadphaseHandle()) {
                    bt_->world.updateSingleAabb(s.object.get());
                }
                fileRayBox(s.object.get(), s.rayEntry, s.placedTrigger ? kRayTrigger : kRaySolid);
            }
        }
        // The counts are read with fresh poses, so that any later change shows in them.
        t.pose();
        s.syncedChanges = t.changeCount();
        if (ownerTransform) {
            ownerTransform->pose();
            s.syncedOwnerChanges = ownerTransform->changeCount();
        }
        s.syncedCenter = center;
        s.synced = true;
    }
    if (!anyMemberMoved) {
        return;
    }
    for (auto& b : bodies_) {
        if (b->membersMoved) {
            b->membersMoved = false;
            b->compound->recalculateLocalAabb();
            if (b->body->getBroadphaseHandle()) {
                bt_->world.updateSingleAabb(b->body.get());
            }
            fileBodyRayBox(*b);
        }
    }
}

void PhysicsWorld::applyDragAndForces(float dt)
{
    auto maskAxes = [](glm::vec3 v, unsigned freeze, unsigned x) {
        for (int i = 0; i < 3; ++i) {
            if (freeze & (x << i)) {
                v[i] = 0.0f;
            }
        }
        return v;
    };
    for (auto& b : bodies_) {
        Rigidbody& rb = *b->rb;
        btRigidBody& body = *b->body;
        if (rb.kinematic) {
            continue;
        }
        const float linear = std::max(0.0f, 1.0f - safeDrag(rb.drag) * dt);
        const float angular = std::max(0.0f, 1.0f - safeDrag(rb.angularDrag) * dt);
        const glm::vec3 v
            = maskAxes(toGlm(body.getLinearVelocity()) * linear, rb.freeze_, Rigidbody::kFreezePositionX);
        const glm::vec3 w
            = maskAxes(toGlm(body.getAngularVelocity()) * angular, rb.freeze_, Rigidbody::kFreezeRotationX);
        body.setLinearVelocity(toBt(v));
        body.setAngularVelocity(toBt(w));
    }
    runWheels(dt);
    for (auto& b : bodies_) {
        Rigidbody& rb = *b->rb;
        btRigidBody& body = *b->body;
        if (rb.kinematic) {
            // Bullet gives a kinematic body the velocity that takes it from its last pose to this one.
            if (rb.movePosition_ || rb.moveRotation_) {
                const btTransform& now = body.getWorldTransform();
                const glm::vec3 p = rb.movePosition_.value_or(toGlm(now.getOrigin()));
                const glm::quat q = rb.moveRotation_.value_or(toGlm(now.getRotation()));
                body.setWorldTransform(makeTransform(p, q));
                markMoved(*b);
            }
        } else {
            if (rb.movePosition_ || rb.moveRotation_) {
                const btTransform& now = body.getWorldTransform();
                teleport(*b, rb.movePosition_.value_or(toGlm(now.getOrigin())),
                    rb.moveRotation_.value_or(toGlm(now.getRotation())));
            }
            body.applyCentralForce(toBt(rb.force_));
            body.applyTorque(toBt(rb.torque_));
        }
        rb.movePosition_.reset();
        rb.moveRotation_.reset();
        rb.force_ = glm::vec3(0.0f);
        rb.torque_ = glm::vec3(0.0f);
        b->preLinear = toGlm(body.getLinearVelocity());
        b->preAngular = toGlm(body.getAngularVelocity());
        b->prePosition = toGlm(body.getWorldTransform().getOrigin());
    }
}

void PhysicsWorld::runWheels(float dt)
{
    wheelContacts_.clear();
    // Nothing moves while the wheels look for the ground: their rays share one preparation.
    prepareQueries();
    for (WheelCollider* w : wheels_) {
        w->grounded_ = false;
        w->load_ = 0.0f;
        Rigidbody* rb = w->object().getComponentInParent<Rigidbody>();
        if (!w->isActiveAndEnabled() || !rb || !rb->slot_ || rb->physics_ != this || rb->kinematic) {
            w->rpm_ *= 0.98f;
            continue;
        }
        const Transform& t = w->transform();
        const float radius = std::max(w->radius, 1e-3f);
        const float length = std::max(w->suspensionDistance, 0.0f) + radius;
        const glm::vec3 origin = t.transformPoint(w->center);
        std::optional<RaycastHit> hit
            = castPrepared(origin, -t.up(), length, kWheelLayers, false, rb->slot_->body.get());
        if (!hit) {
            w->rpm_ *= 0.98f;
            continue;
        }
        wheelContacts_.push_back({ w, rb, *hit, origin, length });
        rb->slot_->groundedWheels = 0;
    }
    for (const WheelContact& c : wheelContacts_) {
        ++c.rb->slot_->groundedWheels;
    }
    for (const WheelContact& c : wheelContacts_) {
        WheelCollider& w = *c.wheel;
        Rigidbody& rb = *c.rb;
        const int grounded = rb.slot_->groundedWheels;
        const Transform& t = w.transform();
        const glm::vec3 up = t.up();
        const float radius = std::max(w.radius, 1e-3f);
        const glm::vec3 wheelCenter = c.origin - up * (c.hit.distance - radius);
        const glm::vec3 v = rb.pointVelocity(wheelCenter);
        const float compression = c.length - c.hit.distance;
        const float load = std::max(0.0f, w.spring * compression - w.damper * glm::dot(v, up));

        const glm::vec3 n = c.hit.normal;
        glm::vec3 forward = glm::angleAxis(glm::radians(w.steerAngle), up) * t.forward();
        forward = safeNormalize(forward - n * glm::dot(forward, n));
        const glm::vec3 side = safeNormalize(glm::cross(n, forward));
        const float vf = glm::dot(v, forward);
        const float vs = glm::dot(v, side);
        // The mass a push at the wheel meets along a direction (less than the body's when the push
        // also turns it), shared among the wheels on the ground.
        const glm::vec3 arm = wheelCenter - rb.position();
        auto massShare = [&](const glm::vec3& dir) {
            const glm::vec3 turn = glm::cross(arm, dir);
            const float inverse = 1.0f / rb.effectiveMass() + glm::dot(turn, rb.worldInverseInertia(turn));
            return 1.0f / (inverse * static_cast<float>(grounded));
        };

        // Along the heading: drive, less brakes and rolling resistance that only slow the wheel.
        const float drive = w.motorTorque / radius;
        const float resist
            = std::max(0.0f, w.brakeTorque) / radius + WheelCollider::kRollingResistance * load;
        float along;
        if (std::abs(vf) < 1e-3f) {
            along = std::copysign(std::max(0.0f, std::abs(drive) - resist), drive);
        } else {
            const float stop = 0.5f * std::abs(vf) * massShare(forward) / dt;
            along = drive - std::copysign(std::min(resist, stop), vf);
        }
        const float gripAlong = std::max(0.0f, w.forwardFriction) * load;
        along = std::clamp(along, -gripAlong, gripAlong);
        // Across: take out half the sideways slide each step (all of it rocks the body), within grip.
        const float gripAcross = std::max(0.0f, w.sidewaysFriction) * load;
        const float across = std::clamp(-0.5f * vs * massShare(side) / dt, -gripAcross, gripAcross);

        // The strut pushes square to the ground, so a tilted body is not driven along by its own weight.
        rb.addForceAtPosition(n * load + forward * along + side * across, wheelCenter);
        w.grounded_ = true;
        w.load_ = load;
        w.groundPoint_ = c.hit.point;
        w.rpm_ = vf / radius * 60.0f / 6.2831853f;
    }
}

namespace {

bool isFinite(const glm::vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool isFinite(const glm::quat& q)
{
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

} // namespace

void PhysicsWorld::writeBack()
{
    for (auto& b : bodies_) {
        Rigidbody& rb = *b->rb;
        btRigidBody& body = *b->body;
        btTransform tr = body.getWorldTransform();
        glm::vec3 p = toGlm(tr.getOrigin());
        glm::quat q = toGlm(tr.getRotation());
        if (!isFinite(p) || !isFinite(q) || !isFinite(toGlm(body.getLinearVelocity()))
            || !isFinite(toGlm(body.getAngularVelocity()))) {
            // Overflow (a huge velocity or force) must not spread NaN into the scene and its
            // contacts: the body stops where it last was, and the fault is said once.
            if (!b->reportedNonFinite) {
                Log::error("physics: the body of " + rb.object().path()
                    + " reached a non-finite position or velocity; it is stopped at its last finite pose");
                b->reportedNonFinite = true;
            }
            p = b->writtenPosition;
            q = b->writtenRotation;
            body.setWorldTransform(makeTransform(p, q));
            body.setInterpolationWorldTransform(body.getWorldTransform());
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.clearForces();
        }
        const unsigned freeze = rb.freeze_;
        if (freeze) {
            glm::vec3 v = toGlm(body.getLinearVelocity());
            glm::vec3 w = toGlm(body.getAngularVelocity());
            for (int i = 0; i < 3; ++i) {
                if (freeze & (Rigidbody::kFreezePositionX << i)) {
                    p[i] = b->frozenPosition[i];
                    v[i] = 0.0f;
                }
                if (freeze & (Rigidbody::kFreezeRotationX << i)) {
                    w[i] = 0.0f;
                }
            }
            if ((freeze & Rigidbody::kFreezeRotation) == Rigidbody::kFreezeRotation) {
                q = b->frozenRotation;
            }
            body.setWorldTransform(makeTransform(p, q));
            body.setLinearVelocity(toBt(v));
            body.setAngularVelocity(toBt(w));
        }
        Transform& t = rb.transform();
        rb.stepFrom_ = { t.position(), t.rotation() }; // where it was drawn from (a teleport's target too)
        t.setPosition(p);
        t.setRotation(q);
        // Keep what the transform holds after its own rounding, so that only real moves count.
        b->writtenPosition = t.position();
        b->writtenRotation = t.rotation();
        rb.stepTo_ = { b->writtenPosition, b->writtenRotation };
        rb.stepped_ = true;
    }
    bodyAabbsDirty_ = true;
    for (BodySlot* b : movedBodies_) {
        b->aabbStale = false;
    }
    movedBodies_.clear();
}

// ---------------------------------------------------------------------------------------------
// 5. Contact events (their bookkeeping is ContactEvents)
// ---------------------------------------------------------------------------------------------

void PhysicsWorld::afterPhysicsStep()
{
    contacts_->deliverQueued();
}

// ---------------------------------------------------------------------------------------------
// 6. Ray casts
// ---------------------------------------------------------------------------------------------

void PhysicsWorld::prepareQueries()
{
    updateStructure(false);
    if (aabbsDirty_) {
        // Every body's box; colliders of their own got theirs when placed or moved.
        bt_->world.updateAabbs();
        for (auto& b : bodies_) {
            fileBodyRayBox(*b);
        }
    } else if (bodyAabbsDirty_) {
        // After a step only the bodies have moved: the static world (often large terrain)
        // keeps its boxes.
        for (auto& b : bodies_) {
            if (b->body->getBroadphaseHandle()) {
                bt_->world.updateSingleAabb(b->body.get());
            }
            fileBodyRayBox(*b);
        }
    } else {
        // Bodies put somewhere else since the last query (a plane's controller turns its body
        // each step): only theirs, so that n bodies with a ray each cost n updates, not n².
        for (BodySlot* b : movedBodies_) {
            if (b->body->getBroadphaseHandle()) {
                bt_->world.updateSingleAabb(b->body.get());
            }
            fileBodyRayBox(*b);
        }
    }
    for (BodySlot* b : movedBodies_) {
        b->aabbStale = false;
    }
    movedBodies_.clear();
    aabbsDirty_ = false;
    bodyAabbsDirty_ = false;
}

btCollisionWorld& PhysicsWorld::collisionWorld()
{
    return bt_->world;
}

std::optional<RaycastHit> PhysicsWorld::castRay(const glm::vec3& origin, const glm::vec3& direction,
    float maxDistance, std::uint32_t layerMask, bool hitTriggers, const void* ignore)
{
    prepareQueries();
    return castPrepared(origin, direction, maxDistance, layerMask, hitTriggers, ignore);
}

std::optional<RaycastHit> PhysicsWorld::castPrepared(const glm::vec3& origin, const glm::vec3& direction,
    float maxDistance, std::uint32_t layerMask, bool hitTriggers, const void* ignore)
{
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance > 0.0f) || !std::isfinite(origin.x)
        || !std::isfinite(origin.y) || !std::isfinite(origin.z)) {
        return std::nullopt;
    }
    const glm::vec3 dir = direction / length;
    const float distance = std::min(maxDistance, kMaxRayDistance);
    RayQuery query(
        origin, dir, distance, layerMask, hitTriggers, static_cast<const btCollisionObject*>(ignore));
    std::vector<int>& candidates = bt_->rayCandidates;
    candidates.clear();
    bt_->rays.cast(origin, dir, distance,
        (1u << kRayBody) | (1u << kRaySolid) | (hitTriggers ? 1u << kRayTrigger : 0u), candidates);
    for (int id : candidates) {
        query.process(static_cast<btCollisionObject*>(const_cast<void*>(bt_->rays.owner(id))));
    }
    if (!query.collider()) {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.distance = static_cast<float>(query.distance());
    hit.point = origin + dir * hit.distance;
    hit.normal = query.normal();
    hit.collider = query.collider();
    return hit;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
    float maxDistance, std::uint32_t layerMask, bool hitTriggers)
{
    return castRay(origin, direction, maxDistance, layerMask, hitTriggers, nullptr);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
    float maxDistance, std::initializer_list<std::string_view> layerNames, bool hitTriggers)
{
    return castRay(origin, direction, maxDistance, layerMask(layerNames), hitTriggers, nullptr);
}

std::uint32_t PhysicsWorld::layerMask(std::initializer_list<std::string_view> layerNames) const
{
    std::uint32_t mask = 0;
    for (std::string_view name : layerNames) {
        const int layer = engine_.assets().layer(name);
        if (layer >= 0 && layer <= 31) {
            mask |= 1u << static_cast<unsigned>(layer);
        }
    }
    return mask;
}

} // namespace fg
