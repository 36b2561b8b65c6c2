#include "app/AutopilotOnFoot.h"

#include "pilot/Entering_Plane.h"
#include "pilot/Set_OffPanelDrivePanel.h"
#include "pilot/Tutorial_Script.h"
#include "pilot/Tutorial_ScriptNew.h"
#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace fg {
namespace {

/// The first live, interactable button on the object or below it.
Button* liveButton(const SceneObject& o)
{
    if (!o.activeInHierarchy()) {
        return nullptr;
    }
    if (auto* button = o.getComponent<Button>();
        button && button->isActiveAndEnabled() && button->interactable) {
        return button;
    }
    for (const Transform* child : o.transform().children()) {
        if (Button* found = liveButton(child->object())) {
            return found;
        }
    }
    return nullptr;
}

/// Presses the button of the first prompt of type T whose panel is on screen.
template <class T> bool pressPromptOf(const World& world)
{
    for (Component* c : world.findAll(typeOf<T>())) {
        const SceneObject* panel = static_cast<T*>(c)->Tutorial_Panel.get();
        if (!panel) {
            continue;
        }
        if (Button* ok = liveButton(*panel)) {
            return UiSystem::press(*ok);
        }
    }
    return false;
}

} // namespace

AutopilotOnFoot::AutopilotOnFoot(Engine& engine)
    : engine_(engine)
{
}

bool AutopilotOnFoot::step()
{
    if (dismissPrompt()) {
        release();
        return true;
    }
    if (walkToPlane()) {
        return true;
    }
    release();
    return false;
}

bool AutopilotOnFoot::dismissPrompt()
{
    World& world = engine_.world();
    // The pausing prompts freeze the game; only then is one of them up.
    if (engine_.time().timeScale() <= 0.0f
        && (pressPromptOf<Tutorial_Script>(world) || pressPromptOf<Tutorial_ScriptNew>(world))) {
        return true;
    }
    // The first-time walking panel does not freeze anything, but it covers the screen.
    if (const auto* panel = world.findFirst<Set_OffPanelDrivePanel>()) {
        if (Button* ok = liveButton(panel->object())) {
            return UiSystem::press(*ok);
        }
    }
    return false;
}

bool AutopilotOnFoot::walkToPlane()
{
    return false;
}

void AutopilotOnFoot::walk(float right, float forward)
{
    VirtualInput* input = engine_.service<VirtualInput>();
    if (!input || !horizontalAxis_ || !verticalAxis_) {
        return;
    }
    input->setAxis(horizontalAxis_, right);
    input->setAxis(verticalAxis_, forward);
    walking_ = true;
}

void AutopilotOnFoot::release()
{
    if (!walking_) {
        return;
    }
    walk(0.0f, 0.0f);
    walking_ = false;
}

} // namespace fg
