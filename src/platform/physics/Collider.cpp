/*
 * Enters a collider into the physics world when enabled, takes it out when disabled or destroyed,
 * and finds the body it moves with.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSlots.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace fg {

Collider::~Collider()
{
    if (physics_) {
        physics_->removeCollider(*this, false);
    }
}

void Collider::onEnable()
{
    if (PhysicsWorld* p = engine().service<PhysicsWorld>()) {
        p->addCollider(*this);
    }
}

void Collider::onDisable()
{
    if (physics_) {
        physics_->removeCollider(*this, true);
    }
}

Rigidbody* Collider::attachedRigidbody() const
{
    // Once placed, the slot's owner is the answer, null meaning static; before that the parents
    // are searched.
    if (slot_ && slot_->placed) {
        return slot_->owner ? slot_->owner->rb : nullptr;
    }
    if (!canBeDynamic()) {
        return nullptr;
    }
    return object().getComponentInParent<Rigidbody>();
}

} // namespace fg
