/*
 * The plane's entry opens a panel over a frozen game, and dismissal undoes both; the box is
 * already off by then.
 */
#include "pilot/Tutorial_Script.h"

#include "pilot/TutorialZone.h"
#include "platform/physics/Collider.h"

namespace fg {

void Tutorial_Script::onTriggerEnter(Collider& other)
{
    if (!tutorial::isPlane(other)) {
        return;
    }
    show(Tutorial_Panel, true);
    tutorial::freeze(engine(), true);
    tutorial::switchOffBox(*this);
}

void Tutorial_Script::BackToNormal()
{
    tutorial::freeze(engine(), false);
    show(Tutorial_Panel, false);
}

} // namespace fg
