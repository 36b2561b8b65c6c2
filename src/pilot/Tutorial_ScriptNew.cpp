/*
 * The plane's entry opens a panel over a frozen game and enables a control; dismissal closes the
 * panel and resumes.
 */
#include "pilot/Tutorial_ScriptNew.h"

#include "pilot/TutorialZone.h"
#include "platform/physics/Collider.h"

namespace fg {

void Tutorial_ScriptNew::onTriggerEnter(Collider& other)
{
    if (!tutorial::isPlane(other)) {
        return;
    }
    show(Tutorial_Panel, true);
    tutorial::freeze(engine(), true);
    if (Scrollbar* control = ScrollBar_img.get()) {
        control->interactable = true;
    }
}

void Tutorial_ScriptNew::BackToNormal()
{
    // Set again so the control is usable after dismissal, whatever changed it meanwhile.
    if (Scrollbar* control = ScrollBar_img.get()) {
        control->interactable = true;
    }
    show(Tutorial_Panel, false);
    tutorial::freeze(engine(), false);
    tutorial::switchOffBox(*this);
}

} // namespace fg
