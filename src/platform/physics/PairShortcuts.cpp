/*
 * Tests whether a pair's narrow phase can be left out. canSkip sends a pair to the terrain test or
 * the trigger test by shape type; both combine box geometry with checks on the manifolds or parts
 * Bullet already holds. Compound revisions pass from one step to the next through two maps that
 * beginStep swaps, so it must run before the step's first canSkip. Any doubtful answer is false,
 * which means full processing.
 */
#include "platform/physics/PairShortcuts.h"

#include "platform/physics/PhysicsSlots.h"
#include "platform/physics/TerrainCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace fg {

namespace {

// Ids 2 and 5 give 0x200000005. Going through 32 unsigned bits first keeps a negative id from
// spreading its sign over the other half.
std::uint64_t pairKey(const btBroadphasePair& pair)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pair.m_pProxy0->m_uniqueId)) << 32)
        | static_cast<std::uint32_t>(pair.m_pProxy1->m_uniqueId);
}

bool inside(const btVector3& min, const btVector3& max, const btVector3& outerMin, const btVector3& outerMax,
    float by)
{
    for (int i = 0; i < 3; ++i) {
        // The comparisons are negated so that a NaN bound counts as outside.
        if (!(min[i] > outerMin[i] + by) || !(max[i] < outerMax[i] - by)) {
            return false;
        }
    }
    return true;
}

} // namespace

void PairShortcuts::beginStep()
{
    // The finished step's revisions become the ones to compare with. A pair not recorded in that
    // step is absent from last_, even if it was known earlier.
    last_.swap(now_);
    now_.clear();
    deep_.clear();
}

bool PairShortcuts::allEmpty(const btBroadphasePair& pair, int expected)
{
    // getAllContactManifolds appends, so the scratch array has to be emptied before each use.
    manifolds_.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds_);
    if (manifolds_.size() != expected) {
        return false;
    }
    for (int i = 0; i < manifolds_.size(); ++i) {
        if (manifolds_[i]->getNumContacts() > 0) {
            return false;
        }
    }
    return true;
}

bool PairShortcuts::partsKept(const btBroadphasePair& pair, const btCollisionObject& body)
{
    // Bullet keeps an algorithm per part of a body and rebuilds them all when the parts change.
    const auto& compound = static_cast<const btCompoundShape&>(*body.getCollisionShape());
    const std::uint64_t key = pairKey(pair);
    const int revision = compound.getUpdateRevision();
    // Recorded even when the answer is false: revision 7 seen for the first time fails, 7 again on
    // the next step succeeds, and a change to 8 fails once more.
    now_[key] = Seen { revision };
    auto it = last_.find(key);
    return it != last_.end() && it->second.revision == revision;
}

bool PairShortcuts::clearOfTerrain(
    const btBroadphasePair& pair, const btCollisionObject& field, const btCollisionObject& other)
{
    const btCollisionShape& shape = *other.getCollisionShape();
    const btBroadphaseProxy* proxy = other.getBroadphaseHandle();
    int parts = 1;
    if (shape.isCompound()) {
        if (!partsKept(pair, other)) {
            return false;
        }
        // Every part keeps overlapping the field's bounds, so none of their algorithms goes.
        btVector3 fieldMin;
        btVector3 fieldMax;
        field.getCollisionShape()->getAabb(field.getWorldTransform(), fieldMin, fieldMax);
        if (!inside(proxy->m_aabbMin, proxy->m_aabbMax, fieldMin, fieldMax, kClearance)) {
            return false;
        }
        parts = static_cast<const btCompoundShape&>(shape).getNumChildShapes();
    } else if (!shape.isConvex()) {
        return false;
    }
    if (!TerrainCollider::isClearAbove(*field.getCollisionShape(), field.getWorldTransform(),
            toGlm(proxy->m_aabbMin), toGlm(proxy->m_aabbMax), kClearance)) {
        return false;
    }
    // Checked even though the boxes are clear: a point left from an earlier step would stay in its
    // manifold if the narrow phase did not run to remove it.
    return allEmpty(pair, parts);
}

bool PairShortcuts::deepInTrigger(
    const btBroadphasePair& pair, const btCollisionObject& trigger, const btCollisionObject& other)
{
    if (trigger.hasContactResponse() || trigger.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) {
        return false;
    }
    const btCollisionShape& shape = *other.getCollisionShape();
    if (!shape.isConvex() && !shape.isCompound()) {
        return false;
    }
    // The other side's box, in the trigger box's frame, inside it by kDeepInside on every side.
    const btBroadphaseProxy* proxy = other.getBroadphaseHandle();
    const btVector3 center = (proxy->m_aabbMin + proxy->m_aabbMax) * 0.5f;
    const btVector3 extent = (proxy->m_aabbMax - proxy->m_aabbMin) * 0.5f;
    const btTransform& pose = trigger.getWorldTransform();
    const btMatrix3x3& r = pose.getBasis();
    const btVector3 local = pose.invXform(center);
    const btVector3 half
        = static_cast<const btBoxShape&>(*trigger.getCollisionShape()).getHalfExtentsWithMargin();
    for (int i = 0; i < 3; ++i) {
        // Projects the world-aligned box onto the trigger's axis i, which is column i of the
        // basis. Unrotated, with extent 1, centre offset 1 and half size 3, 1 + 1 is within 3 -
        // 0.5, so this axis passes; an offset of 1.6 gives 2.6 and fails.
        const float reach = std::abs(r[0][i]) * extent.x() + std::abs(r[1][i]) * extent.y()
            + std::abs(r[2][i]) * extent.z();
        if (!(std::abs(local[i]) + reach <= half[i] - kDeepInside)) {
            return false;
        }
    }
    if (shape.isCompound()) {
        // Each part has its algorithm and manifold already (so Bullet would make none), and all
        // of them stay inside (so it would drop none).
        if (!partsKept(pair, other)) {
            // The first step a body is found this deep is therefore still processed in full.
            return false;
        }
        manifolds_.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds_);
        if (manifolds_.size() != static_cast<const btCompoundShape&>(shape).getNumChildShapes()) {
            return false;
        }
    }
    // Added after every test has passed, since the listed pairs count as overlapping without a
    // narrow phase to confirm it.
    deep_.push_back({ &trigger, &other });
    return true;
}

bool PairShortcuts::canSkip(const btBroadphasePair& pair)
{
    // Only a pair Bullet has processed before: making its algorithm makes manifolds, and when
    // manifolds are made changes the order in which the solver meets contacts.
    if (!pair.m_algorithm) {
        return false;
    }
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Both helpers read the other side's bounds from its broadphase proxy.
    if (!o0->getBroadphaseHandle() || !o1->getBroadphaseHandle()) {
        return false;
    }
    const bool terrain0 = o0->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
    const bool terrain1 = o1->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
    if (terrain0 != terrain1) {
        return terrain0 ? clearOfTerrain(pair, *o0, *o1) : clearOfTerrain(pair, *o1, *o0);
    }
    if (terrain0) {
        return false;
    }
    // Either side may be the trigger. The second order is tried only when the first fails, so a
    // pair is listed at most once.
    return deepInTrigger(pair, *o0, *o1) || deepInTrigger(pair, *o1, *o0);
}

} // namespace fg
