#include "mission/MinimapFakeImg.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace fg {

void MinimapFakeImg::onTriggerStay(Collider& other)
{
    if (SceneObject* picture = MinimapFakeImge.get(); picture && other.object().compareTag("Plane")) {
        picture->setActive(true);
    }
}

void MinimapFakeImg::onTriggerExit(Collider& other)
{
    if (SceneObject* picture = MinimapFakeImge.get(); picture && other.object().compareTag("Plane")) {
        picture->setActive(false);
    }
}

} // namespace fg
