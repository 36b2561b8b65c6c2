// Shape queries of the physics service: an upright capsule swept through the world, and the
// colliders it overlaps where it stands. The walking character moves with them.

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSlots.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace fg {

namespace {

bool finite(const glm::vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The collider behind a Bullet object (a compound child of a body when `child` is its index).
Collider* colliderOf(const btCollisionObject* o, int child)
{
    // The user index tells which slot type the user pointer refers to, so it must be checked
    // before the cast.
    if (o->getUserIndex() == kSlotShape) {
        return static_cast<const ShapeSlot*>(o->getUserPointer())->collider;
    }
    if (o->getUserIndex() == kSlotBody) {
        const auto* b = static_cast<const BodySlot*>(o->getUserPointer());
        if (child >= 0 && static_cast<std::size_t>(child) < b->members.size()) {
            return b->members[static_cast<std::size_t>(child)];
        }
        // Without a usable child index the collider is certain only when the body has a single
        // member; otherwise the result is null.
        if (b->members.size() == 1) {
            return b->members.front();
        }
    }
    return nullptr;
}

bool onLayer(const Collider* c, std::uint32_t mask)
{
    // With no collider there is no layer to test, so only the mask of all layers lets it through.
    if (!c) {
        return mask == PhysicsWorld::kAllLayers;
    }
    const int layer = c->object().layer();
    return layer >= 0 && layer <= 31 && (mask & (1u << static_cast<unsigned>(layer)));
}

// Solid objects only, never the one to ignore.
bool solidAndNotIgnored(const btBroadphaseProxy* proxy, const Collider* ignore)
{
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kSlotShape) {
        const auto* s = static_cast<const ShapeSlot*>(o->getUserPointer());
        return !s->placedTrigger && s->collider != ignore;
    }
    // A body is let through whole, even when `ignore` is one of its members, because its other
    // members may still count; the callbacks drop the ignored one by child index. Objects of
    // neither slot kind are refused.
    return o->getUserIndex() == kSlotBody;
}

// Keeps the nearest accepted hit of a sweep. Objects are filtered before the costly test, and
// colliders are filtered again for each hit, when the child that was struck is known.
struct NearestSweep : btCollisionWorld::ConvexResultCallback {
    NearestSweep(const Collider* ignore, std::uint32_t mask)
        : ignore(ignore)
        , mask(mask)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return solidAndNotIgnored(proxy, ignore); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override
    {
        // For a compound this field carries the child's index; -1 stands for no index. For a shape
        // slot `colliderOf` ignores the value.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = colliderOf(r.m_hitCollisionObject, child);
        // A rejected hit returns the old fraction, so the sweep is not shortened and an ignored
        // collider cannot hide a solid one behind it.
        if (c == ignore || !onLayer(c, mask) || r.m_hitFraction > m_closestHitFraction) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        point = r.m_hitPointLocal; // Bullet passes the world point here
        normal = normalInWorldSpace
            ? r.m_hitNormalLocal
            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit = true;
        return r.m_hitFraction;
    }

    const Collider* ignore;
    std::uint32_t mask;
    bool hit = false;
    Collider* collider = nullptr;
    btVector3 point { 0, 0, 0 };
    btVector3 normal { 0, 1, 0 };
};

// Collects overlaps in the caller's array, which must have room for `maxCount` entries. The first
// `count` entries are valid and stay sorted by depth.
struct Penetrations : btCollisionWorld::ContactResultCallback {
    Penetrations(const btCollisionObject& self, const Collider* ignore, std::uint32_t mask, float minDepth,
        CapsulePenetration* out, int maxCount)
        : self(self)
        , ignore(ignore)
        , mask(mask)
        , minDepth(minDepth)
        , out(out)
        , maxCount(maxCount)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return solidAndNotIgnored(proxy, ignore); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
        const btCollisionObjectWrapper* w1, int, int index1) override
    {
        // Bullet reports overlap as a negative distance: -0.02 becomes a depth of 0.02. The
        // negated comparison also drops NaN.
        const float depth = -cp.getDistance();
        if (!(depth > minDepth)) {
            return 0;
        }
        // The normal points from the second object to the first: towards the capsule when it
        // comes first.
        const bool selfFirst = w0->getCollisionObject() == &self;
        const btCollisionObjectWrapper* other = selfFirst ? w1 : w0;
        const btCollisionObject* root = other->getCollisionObject();
        int child = selfFirst ? index1 : index0;
        // The contact point's own index is the second source for the child when the one passed in
        // is negative; without it, a body of several colliders could not be resolved to one.
        if (root->getUserIndex() == kSlotBody && child < 0) {
            child = selfFirst ? cp.m_index1 : cp.m_index0;
        }
        Collider* c = colliderOf(root, child);
        if (c == ignore || !onLayer(c, mask)) {
            return 0;
        }
        // The sign is flipped when the capsule comes second, so the stored direction always leads
        // out of the other collider towards the capsule.
        const btVector3 n = selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        const glm::vec3 push = toGlm(n);
        const float len = glm::length(push);
        if (!(len > 1e-6f)) {
            return 0;
        }
        CapsulePenetration p { push / len, depth, c };
        // Keep the deepest `maxCount`, deepest first.
        int at = 0;
        // With three places holding 0.5, 0.3 and 0.1, a depth of 0.4 overwrites 0.1 and then swaps
        // past 0.3, giving 0.5, 0.4, 0.3. When the array is full, a depth equal to the last one is
        // dropped.
        if (count < maxCount) {
            at = count++;
        } else if (out[maxCount - 1].depth < depth) {
            at = maxCount - 1;
        } else {
            return 0;
        }
        out[at] = p;
        while (at > 0 && out[at - 1].depth < out[at].depth) {
            std::swap(out[at - 1], out[at]);
            --at;
        }
        return 0;
    }

    const btCollisionObject& self;
    const Collider* ignore;
    std::uint32_t mask;
    float minDepth;
    CapsulePenetration* out;
    int maxCount;
    int count = 0;
};

} // namespace

std::optional<RaycastHit> PhysicsWorld::capsuleCast(const UprightCapsule& capsule, const glm::vec3& direction,
    float distance, const Collider* ignore, std::uint32_t layerMask)
{
    const float length = glm::length(direction);
    // The comparisons are negated so that NaN fails them too. `direction` may have any finite
    // length above zero, since it is normalised below.
    if (!(length > 0.0f) || !std::isfinite(length) || !(distance > 0.0f) || !std::isfinite(distance)
        || !finite(capsule.center) || !(capsule.radius > 0.0f)) {
        return std::nullopt;
    }
    const glm::vec3 dir = direction / length;
    const float travel = std::min(distance, kMaxRayDistance);
    prepareQueries();
    // Bullet's capsule height is the distance between the two cap centres, without the caps:
    // radius 0.3 and half segment 0.6 give 1.2, and 1.8 m overall. A negative half segment counts
    // as 0, which leaves a sphere. The shape runs along y, so the identity rotation of both poses
    // keeps it upright.
    btCapsuleShape shape(capsule.radius, 2.0f * std::max(0.0f, capsule.halfSegment));
    btTransform from;
    from.setIdentity();
    from.setOrigin(toBt(capsule.center));
    btTransform to;
    to.setIdentity();
    to.setOrigin(toBt(capsule.center + dir * travel));
    NearestSweep sweep(ignore, layerMask);
    collisionWorld().convexSweepTest(&shape, from, to, sweep);
    if (!sweep.hit) {
        return std::nullopt;
    }
    RaycastHit hit;
    // The fraction refers to the capped `travel`, where the sweep's end was placed, not to the
    // `distance` asked for.
    hit.distance = sweep.m_closestHitFraction * travel;
    hit.point = toGlm(sweep.point);
    const glm::vec3 n = toGlm(sweep.normal);
    const float nl = glm::length(n);
    // When the normal is too short to normalise, the one returned points straight back against the
    // motion.
    hit.normal = nl > 1e-6f ? n / nl : -dir;
    hit.collider = sweep.collider;
    return hit;
}

int PhysicsWorld::capsuleOverlaps(const UprightCapsule& capsule, CapsulePenetration* out, int maxCount,
    const Collider* ignore, std::uint32_t layerMask, float minDepth)
{
    // Unusable input gives 0 and leaves `out` untouched; otherwise the result is the number of
    // entries written, at most `maxCount`.
    if (!out || maxCount <= 0 || !finite(capsule.center) || !(capsule.radius > 0.0f)) {
        return 0;
    }
    prepareQueries();
    btCapsuleShape shape(capsule.radius, 2.0f * std::max(0.0f, capsule.halfSegment));
    // The probe is a local object that is never added to the world. It needs its shape and pose
    // before the contact test, and the shape must outlive that test.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(toBt(capsule.center));
    probe.setWorldTransform(pose);
    // A negative `minDepth` is raised to 0, so colliders that only touch the capsule or lie close
    // to it are not reported.
    Penetrations found(probe, ignore, layerMask, std::max(0.0f, minDepth), out, maxCount);
    collisionWorld().contactTest(&probe, found);
    return found.count;
}

} // namespace fg
