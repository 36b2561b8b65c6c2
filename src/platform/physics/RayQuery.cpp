/*
 * Finds the nearest collider that one ray meets among the Bullet objects handed to it one by one.
 * The constructor stores the segment twice, as Bullet transforms and as a double-precision origin
 * and direction. `process` splits an object into pairs of collider and shape, `test` casts against
 * one pair, and `offer` keeps the best hit so far. That best hit is state in the query, so the
 * answer is final only after the last candidate has been processed.
 */
#include "platform/physics/RayQuery.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSlots.h"
#include "platform/physics/PrimitiveRaycast.h"
#include "platform/scene/SceneObject.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace fg {

namespace {

// What Bullet's own ray test reports for one object: the nearest hit on it.
struct NearestOnObject : btCollisionWorld::RayResultCallback {
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override
    {
        if (r.m_hitFraction > m_closestHitFraction) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace
            ? r.m_hitNormalLocal
            : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    btVector3 normal { 0, 0, 0 };
};

glm::vec3 safeNormalize(const glm::vec3& v)
{
    // A vector too short to have a direction becomes zero; dividing by its length would give huge
    // or NaN components.
    const float len = glm::length(v);
    return len > 1e-12f ? v / len : glm::vec3(0.0f);
}

} // namespace

// `direction` must be a nonzero unit vector: Bullet's end point uses it as given, while the exact
// direction is normalised again, and the two describe the same segment only at length 1.
RayQuery::RayQuery(const glm::vec3& origin, const glm::vec3& direction, float length, std::uint32_t mask,
    bool triggers, const btCollisionObject* ignore)
    : origin_(origin)
    , length_(length)
    , mask_(mask)
    , triggers_(triggers)
    , ignore_(ignore)
{
    from_.setIdentity();
    from_.setOrigin(toBt(origin));
    to_.setIdentity();
    to_.setOrigin(toBt(origin + direction * length));
    const glm::dvec3 d(direction);
    exactOrigin_ = glm::dvec3(origin);
    exactDirection_ = d / glm::length(d);
}

void RayQuery::process(btCollisionObject* o)
{
    if (o == ignore_) {
        return;
    }
    if (const ShapeSlot* s = shapeSlotOf(o)) {
        if (triggers_ || !s->placedTrigger) {
            test(*s->collider, *o->getCollisionShape(), o->getWorldTransform(), *o);
        }
    } else if (const BodySlot* b = bodySlotOf(o)) {
        const btCompoundShape& compound = *b->compound;
        // Child shape i belongs to member i; taking the smaller count keeps the index valid in
        // both lists.
        const int children = std::min(compound.getNumChildShapes(), static_cast<int>(b->members.size()));
        for (int i = 0; i < children; ++i) {
            test(*b->members[static_cast<std::size_t>(i)], *compound.getChildShape(i),
                o->getWorldTransform() * compound.getChildTransform(i), *o);
        }
    }
}

void RayQuery::test(Collider& c, const btCollisionShape& shape, const btTransform& pose, btCollisionObject& o)
{
    const int layer = c.object().layer();
    // The range check comes first because shifting by a negative count or by more than 31 is
    // undefined. Layer 3, for example, needs the mask bit of value 8.
    if (layer < 0 || layer > 31 || !(mask_ & (1u << static_cast<unsigned>(layer)))) {
        return;
    }
    if (PrimitiveRaycast::handles(shape)) {
        if (auto hit = PrimitiveRaycast::cast(shape, pose, exactOrigin_, exactDirection_, length_)) {
            offer(c, hit->distance, hit->normal);
        }
        // A miss by the exact test is final; the shape is not tried again with Bullet's test.
        return;
    }
    NearestOnObject result;
    btCollisionWorld::rayTestSingle(from_, to_, &o, &shape, pose, result);
    if (result.hasHit()) {
        // The fraction is a share of the whole segment: 0.25 of a 40 m ray is 10 m.
        offer(c, static_cast<double>(result.m_closestHitFraction) * length_,
            safeNormalize(toGlm(result.normal)));
    }
}

void RayQuery::offer(Collider& c, double distance, const glm::vec3& normal)
{
    // `collider_` is tested first because `nearest_` means nothing until there is a hit. With two
    // hits at 5 m, serial 3 replaces serial 7 but not the reverse.
    if (collider_ && (distance > nearest_ || (distance == nearest_ && c.serial() > collider_->serial()))) {
        return;
    }
    // Asked only of a candidate that would otherwise win, so farther hits skip the containment
    // test.
    if (c.containsPoint(origin_)) {
        return; // a ray does not hit what it starts inside
    }
    nearest_ = distance;
    collider_ = &c;
    hitNormal_ = normal;
}

} // namespace fg
