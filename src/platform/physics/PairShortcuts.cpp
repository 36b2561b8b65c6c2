#include "platform/physics/PairShortcuts.h"

#include "platform/physics/PhysicsSlots.h"
#include "platform/physics/TerrainCollider.h"

#include <btBulletCollisionCommon.h>

namespace fg {

namespace {

std::uint64_t pairKey(const btBroadphasePair& pair)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pair.m_pProxy0->m_uniqueId)) << 32)
        | static_cast<std::uint32_t>(pair.m_pProxy1->m_uniqueId);
}

bool inside(const btVector3& min, const btVector3& max, const btVector3& outerMin, const btVector3& outerMax,
    float by)
{
    for (int i = 0; i < 3; ++i) {
        if (!(min[i] > outerMin[i] + by) || !(max[i] < outerMax[i] - by)) {
            return false;
        }
    }
    return true;
}

} // namespace

void PairShortcuts::beginStep()
{
    last_.swap(now_);
    now_.clear();
}

bool PairShortcuts::allEmpty(const btBroadphasePair& pair, int expected)
{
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

bool PairShortcuts::canSkip(const btBroadphasePair& pair)
{
    // Only a pair Bullet has processed before: making its algorithm makes manifolds, and when
    // manifolds are made changes the order in which the solver meets contacts.
    if (!pair.m_algorithm) {
        return false;
    }
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const bool terrain0 = o0->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
    const bool terrain1 = o1->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
    if (terrain0 == terrain1) {
        return false;
    }
    const btCollisionObject& field = terrain0 ? *o0 : *o1;
    const btCollisionObject& other = terrain0 ? *o1 : *o0;
    const btCollisionShape& shape = *other.getCollisionShape();
    const btBroadphaseProxy* proxy = other.getBroadphaseHandle();
    if (!proxy) {
        return false;
    }
    int parts = 1;
    if (shape.isCompound()) {
        // A body: Bullet keeps an algorithm per part and rebuilds them all when the parts change.
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        const std::uint64_t key = pairKey(pair);
        const int revision = compound.getUpdateRevision();
        now_[key] = Seen { revision };
        auto it = last_.find(key);
        if (it == last_.end() || it->second.revision != revision) {
            return false;
        }
        // Every part keeps overlapping the field's bounds, so none of their algorithms goes.
        btVector3 fieldMin;
        btVector3 fieldMax;
        field.getCollisionShape()->getAabb(field.getWorldTransform(), fieldMin, fieldMax);
        if (!inside(proxy->m_aabbMin, proxy->m_aabbMax, fieldMin, fieldMax, kClearance)) {
            return false;
        }
        parts = compound.getNumChildShapes();
    } else if (!shape.isConvex()) {
        return false;
    }
    if (!TerrainCollider::isClearAbove(*field.getCollisionShape(), field.getWorldTransform(),
            toGlm(proxy->m_aabbMin), toGlm(proxy->m_aabbMax), kClearance)) {
        return false;
    }
    return allEmpty(pair, parts);
}

} // namespace fg
