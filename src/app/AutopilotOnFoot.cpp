#include "app/AutopilotOnFoot.h"

#include "pilot/Entering_Plane.h"
#include "pilot/Set_OffPanelDrivePanel.h"
#include "pilot/Tutorial_Script.h"
#include "pilot/Tutorial_ScriptNew.h"
#include "platform/character/CharacterController.h"
#include "platform/character/CharacterInput.h"
#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>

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

/// The button of the first prompt of type T whose panel is on screen, or null.
template <class T> Button* promptButtonOf(const World& world)
{
    for (Component* c : world.findAll(typeOf<T>())) {
        if (const SceneObject* panel = static_cast<T*>(c)->Tutorial_Panel.get()) {
            if (Button* ok = liveButton(*panel)) {
                return ok;
            }
        }
    }
    return nullptr;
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
    Button* ok = promptButtonOf<Tutorial_Script>(world);
    if (!ok) {
        ok = promptButtonOf<Tutorial_ScriptNew>(world);
    }
    if (!ok) {
        promptFrames_ = 0;
    } else if (engine_.time().timeScale() <= 0.0f || ++promptFrames_ > kPromptSettleFrames) {
        // A pausing prompt is up: read, then dismissed. A panel shown before its zone has frozen
        // the game (the throttle prompt comes with the plane) is given a moment to do so; the
        // player keeps off the controls meanwhile.
        promptFrames_ = 0;
        return UiSystem::press(*ok);
    } else {
        return true;
    }
    // The first-time walking panel does not freeze anything, but it covers the screen.
    if (const auto* panel = world.findFirst<Set_OffPanelDrivePanel>()) {
        if (Button* close = liveButton(panel->object())) {
            return UiSystem::press(*close);
        }
    }
    return false;
}

bool AutopilotOnFoot::walkToPlane()
{
    World& world = engine_.world();
    const auto* stick = world.findFirst<CharacterInput>();
    const auto* zone = world.findFirst<Entering_Plane>();
    if (!stick || !zone || !stick->object().compareTag("Player")) {
        return false; // nobody on foot, or nowhere to board
    }
    if (const SceneObject* start = zone->Start_Btn.get()) {
        if (Button* press = liveButton(*start)) {
            release();
            return UiSystem::press(*press);
        }
    }
    if (!walking_) {
        horizontalAxis_ = stick->horizontalAxis;
        verticalAxis_ = stick->verticalAxis;
    }
    glm::vec3 to = zone->transform().position() - stick->transform().position();
    to.y = 0.0f;
    const float distance = glm::length(to);
    if (distance < kArrivedDistance) {
        walk(0.0f, 0.0f); // in the zone, waiting for the start button
        return true;
    }
    // The stick's right and forward as they walk now (they follow the camera); the wanted walk
    // in those terms is the deflection to hold. Slower for the last metre or two.
    const glm::vec3 right = stick->walkDirection(1.0f, 0.0f);
    const glm::vec3 forward = stick->walkDirection(0.0f, 1.0f);
    const glm::vec3 want = to / distance * std::min(1.0f, 0.4f + 0.3f * distance);
    walk(glm::dot(want, right), glm::dot(want, forward));
    return true;
}

void AutopilotOnFoot::walk(float right, float forward)
{
    VirtualInput* input = engine_.service<VirtualInput>();
    if (!input || horizontalAxis_.empty() || verticalAxis_.empty()) {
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
