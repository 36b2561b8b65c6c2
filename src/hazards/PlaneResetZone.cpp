/*
 * Holds the tag-triggered reset and the static move behind it, which other zones can call with
 * their own heading and locking choice.
 */
#include "hazards/PlaneResetZone.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace fg {

void PlaneResetZone::resetPlane(
    Collider& other, const SceneObject& position, float headingDegrees, bool lockAndFree)
{
    const glm::vec3 at = position.transform().position();
    // Only yaw is set; pitch and roll become zero, whatever attitude the plane came in with.
    const glm::quat level = Transform::quatFromEuler(glm::vec3(0.0f, headingDegrees, 0.0f));
    if (Rigidbody* body = other.attachedRigidbody()) {
        body->setPosition(at);
        body->setRotation(level);
        if (lockAndFree) {
            // The mask ends at 0, so freezes the body had before are cleared, not restored.
            body->setFreezeMask(Rigidbody::kFreezeAll);
            body->setFreezeMask(0);
        }
        return;
    }
    other.transform().setPosition(at);
    other.transform().setRotation(level);
}

void PlaneResetZone::onTriggerEnter(Collider& other)
{
    const SceneObject* point = Reset_Position.get();
    if (!point || !other.object().compareTag("Plane")) {
        return;
    }
    // For a Reset_Plane zone this picks 110 with is_Runway set and 38 without.
    resetPlane(other, *point, is_Runway ? runwayHeading_ : otherHeading_, true);
    Log::debug("Collide ");
}

} // namespace fg
