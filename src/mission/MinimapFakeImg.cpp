/*
 * Both trigger callbacks end in showPicture, which chooses how to switch by what the referenced
 * object carries.
 */
#include "mission/MinimapFakeImg.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Minimap.h"

namespace fg {

void MinimapFakeImg::onTriggerStay(Collider& other)
{
    if (other.object().compareTag("Plane")) {
        showPicture(true);
    }
}

void MinimapFakeImg::onTriggerExit(Collider& other)
{
    if (other.object().compareTag("Plane")) {
        showPicture(false);
    }
}

void MinimapFakeImg::showPicture(bool shown)
{
    SceneObject* picture = MinimapFakeImge.get();
    if (!picture) {
        return;
    }
    // A Minimap only changes mode; the return keeps setActive(false) from hiding the whole map on
    // exit.
    if (auto* map = picture->getComponent<Minimap>()) {
        map->setFixedOption(shown ? 1 : 0);
        return;
    }
    picture->setActive(shown);
}

} // namespace fg
