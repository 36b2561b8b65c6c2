/*
 * The plane's entry shows the hint and schedules its end; the box stays on until then, so a
 * re-entry meanwhile schedules again.
 */
#include "pilot/TouchActive_Script.h"

#include "pilot/TutorialZone.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace fg {

void TouchActive_Script::onTriggerEnter(Collider& other)
{
    if (!tutorial::isPlane(other)) {
        return;
    }
    show(TouchHand, true);
    engine().schedule(*this, "Delay", kHintSeconds);
}

void TouchActive_Script::Delay()
{
    show(TouchHand, false);
    tutorial::switchOffBox(*this);
}

} // namespace fg
