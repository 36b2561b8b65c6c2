/*
 * Puts two checks in front of Bullet's default narrow phase. The constructor installs
 * nearCallback, which drops pairs that refuse each other, then those the shortcuts can answer, and
 * passes the rest on.
 */
#include "platform/physics/PairDispatcher.h"

namespace fg {

PairDispatcher::PairDispatcher(btCollisionConfiguration* config)
    : btCollisionDispatcher(config)
{
    setNearCallback(&PairDispatcher::nearCallback);
}

bool PairDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1)
{
    return body0->checkCollideWith(body1) && body1->checkCollideWith(body0);
}

void PairDispatcher::nearCallback(
    btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info)
{
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!dispatcher.needsCollision(o0, o1)) {
        return; // all Bullet's own callback does with such a pair
    }
    // Asked after needsCollision because canSkip may list the pair as a deep overlap, which a
    // refused pair must not become.
    if (static_cast<PairDispatcher&>(dispatcher).shortcuts.canSkip(pair)) {
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

} // namespace fg
