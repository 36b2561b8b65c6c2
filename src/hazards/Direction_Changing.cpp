/*
 * When a tagged collider enters, sets an absolute rotation on a separate, referenced object, so
 * repeated entries do not add up.
 */
#include "hazards/Direction_Changing.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace fg {

void Direction_Changing::onTriggerEnter(Collider& other)
{
    SceneObject* turned = SmallPlane.get();
    if (!turned || !other.object().compareTag("Hitted")) {
        return;
    }
    const glm::quat rotation = Transform::quatFromEuler(Rotaion_Value);
    // A physics body is turned through the body itself; the transform is written directly only
    // without one.
    if (auto* body = turned->getComponent<Rigidbody>()) {
        body->setRotation(rotation);
    } else {
        turned->transform().setRotation(rotation);
    }
}

} // namespace fg
