/*
 * Resolves the target on each call, falling back to its own object, and sets its active flag.
 */
#include "platform/events/ActiveSwitch.h"

#include "platform/scene/SceneObject.h"

namespace fg {

void ActiveSwitch::toggle()
{
    SceneObject* o = target ? target.get() : &object();
    set(!o->activeSelf());
}

void ActiveSwitch::set(bool active)
{
    SceneObject* o = target ? target.get() : &object();
    o->setActive(active);
}

} // namespace fg
