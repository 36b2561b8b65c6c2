/*
 * Adds the wheel to the engine's PhysicsWorld on enable, if there is one, and removes it on
 * disable or destruction while physics_ is set.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace fg {

WheelCollider::~WheelCollider()
{
    if (physics_) {
        physics_->removeWheel(*this);
    }
}

void WheelCollider::onEnable()
{
    if (PhysicsWorld* p = engine().service<PhysicsWorld>()) {
        p->addWheel(*this);
    }
}

void WheelCollider::onDisable()
{
    if (physics_) {
        physics_->removeWheel(*this);
    }
}

} // namespace fg
