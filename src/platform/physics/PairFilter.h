#pragma once

#include <btBulletCollisionCommon.h>

namespace fg {

/// Which pairs Bullet should look at: a collision needs a dynamic body, a trigger overlap needs a
/// body (or a collider that moves itself) on one side, and nothing meets its own body.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

} // namespace fg
