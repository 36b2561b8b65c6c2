/*
 * Looks up two tagged objects once at start, switching a child of one on and the other off;
 * whichever is missing is skipped.
 */
#include "hazards/Crashlanding_Script.h"

#include "platform/scene/World.h"

namespace fg {

void Crashlanding_Script::start()
{
    Fire = world().findWithTag("Fire");
    Wing = world().findWithTag("Wing");
    if (SceneObject* fire = Fire.get()) {
        if (Transform* burning = fire->transform().child(0)) {
            burning->object().setActive(true);
        }
    }
    if (SceneObject* wing = Wing.get()) {
        wing->setActive(false);
    }
}

} // namespace fg
