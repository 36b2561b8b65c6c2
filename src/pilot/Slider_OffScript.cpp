/*
 * Hides the panel on an exact match only: a slider at 0.39 or 0.41 leaves it as it was.
 */
#include "pilot/Slider_OffScript.h"

#include "platform/scene/SceneObject.h"

namespace fg {

void Slider_OffScript::Set_Off()
{
    const Slider* slider = Sliderthrottle.get();
    if (!slider || slider->value() != kMark) {
        return;
    }
    if (SceneObject* panel = Panel.get()) {
        panel->setActive(false);
    }
}

} // namespace fg
