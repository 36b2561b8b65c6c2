/*
 * Offers or withholds a skip button at start from a stored flag, and hides the listed tutorial
 * objects on request.
 */
#include "pilot/SkipTutorials.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneObject.h"
#include "state/PrefKeys.h"

namespace fg {

void SkipTutorials::start()
{
    All_Off = false;
    Preferences& prefs = engine().prefs();
    // Read before the write below, so the first start still withholds the button.
    const bool metBefore = prefs.getInt(PrefKeys::kFirstTimeOn) != 0;
    if (SceneObject* button = Skipbtn.get()) {
        button->setActive(metBefore);
    }
    if (!metBefore) {
        prefs.setInt(PrefKeys::kFirstTimeOn, 1);
    }
}

void SkipTutorials::Skip_Func()
{
    for (const ObjectRef& ref : Allobj_ToOff) {
        if (SceneObject* o = ref.get()) {
            o->setActive(false);
        }
    }
    All_Off = true;
}

} // namespace fg
