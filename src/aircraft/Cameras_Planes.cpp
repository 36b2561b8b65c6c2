#include "aircraft/Cameras_Planes.h"

#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <string_view>

namespace fg {
namespace {

constexpr std::array<const char*, Cameras_Planes::kSlots> kLabels { "1", "2", "3", "4", "5", "6" };

// The first active object with `tag` in the subtree of `root`, depth first in child order.
SceneObject* findInSubtree(SceneObject& root, std::string_view tag)
{
    if (root.activeInHierarchy() && root.tag() == tag) {
        return &root;
    }
    for (Transform* child : root.transform().children()) {
        if (SceneObject* found = findInSubtree(child->object(), tag)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

void Cameras_Planes::start()
{
    Cameraback = CameraLeft = CameraRight = CameraFront = CameraSide = true;
    Cameras_No = 1;
    // A view button that travels with its plane takes that plane's mounts, so that with several
    // planes in the scene each button shows its own plane; one placed elsewhere takes the first.
    SceneObject* plane = &object();
    while (plane->parent()) {
        plane = plane->parent();
    }
    for (std::size_t i = 0; i < kTags.size(); ++i) {
        SceneObject* mount = findInSubtree(*plane, kTags[i]);
        Cameras_Manager[i + 1] = mount ? mount : world().findWithTag(kTags[i]);
    }
}

bool& Cameras_Planes::listenerFlag(int slot)
{
    // Slots 2 to 5 are guarded by the flags in this order.
    switch (slot) {
    case 1:
        return Cameraback;
    case 2:
        return CameraSide;
    case 3:
        return CameraLeft;
    case 4:
        return CameraRight;
    default:
        return CameraFront;
    }
}

void Cameras_Planes::Toogle_Cameras()
{
    const int k = (Cameras_No >= 0 && Cameras_No < kSlots) ? Cameras_No : 0;
    if (Text* label = CameraCountTxt.get()) {
        label->text = kLabels[static_cast<std::size_t>(k)];
    }
    for (int i = 0; i < kSlots; ++i) {
        if (SceneObject* view = Cameras_Manager[static_cast<std::size_t>(i)].get()) {
            view->setActive(i == k);
        }
    }
    if (k > 0) {
        if (SceneObject* view = Cameras_Manager[static_cast<std::size_t>(k)].get()) {
            bool& needsListener = listenerFlag(k);
            if (needsListener) {
                view->addComponent<AudioListener>();
                needsListener = false;
            }
            if (Camera* camera = view->getComponent<Camera>()) {
                camera->setEnabled(true);
            }
        }
    }
    Cameras_No = k == kSlots - 1 ? 0 : k + 1;
}

} // namespace fg
