#pragma once

#include "platform/physics/PairShortcuts.h"

#include <btBulletCollisionCommon.h>

namespace fg {

/// The collision dispatcher of the physics world.
///
/// Colliders of their own (fixed ones and triggers) sleep in Bullet's sense, so that its step
/// leaves their boxes alone; Bullet would then also skip the overlap test of two of them (a
/// trigger carried by a parked plane and the walking pilot). The pair filter has already chosen
/// the pairs worth testing: they are tested whatever their objects' state.
///
/// Each pair's narrow phase runs unless `shortcuts` finds it could not change anything this step.
class PairDispatcher : public btCollisionDispatcher {
public:
    explicit PairDispatcher(btCollisionConfiguration* config);

    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;

    PairShortcuts shortcuts;

private:
    static void nearCallback(
        btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
};

} // namespace fg
