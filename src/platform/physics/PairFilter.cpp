/*
 * Decides from the slots behind two Bullet objects whether their pair enters the broadphase's pair
 * cache. Pairs without a trigger need a dynamic body; pairs with one are judged by comparing the
 * bodies the two sides belong to.
 */
#include "platform/physics/PairFilter.h"

#include "platform/physics/PhysicsSlots.h"

namespace fg {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const
{
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const bool aTrigger = isTriggerObject(a);
    const bool bTrigger = isTriggerObject(b);
    if (!aTrigger && !bTrigger) {
        const bool aDynamic = bodySlotOf(a) && !a->isStaticOrKinematicObject();
        const bool bDynamic = bodySlotOf(b) && !b->isStaticOrKinematicObject();
        return aDynamic || bDynamic;
    }
    // A collider that moves itself (a walking character) counts as a body of its own.
    auto bodyOf = [](const btCollisionObject* o) -> const void* {
        if (const BodySlot* body = bodySlotOf(o)) {
            return body;
        }
        const ShapeSlot* s = shapeSlotOf(o);
        if (!s) {
            return nullptr;
        }
        if (!s->owner && s->collider->movesItself()) {
            return s;
        }
        return s->owner;
    };
    const void* ba = bodyOf(a);
    const void* bb = bodyOf(b);
    // A trigger owned by a body yields the same BodySlot address as that body, so they never pair.
    // Two fixed colliders without owners both yield null and are refused too.
    return (ba || bb) && ba != bb;
}

} // namespace fg
