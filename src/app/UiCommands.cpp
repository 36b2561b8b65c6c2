#include "app/UiCommands.h"

#include "app/ScenarioFailure.h"
#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

namespace fg {
namespace {

using Outcome = std::optional<std::string>;

VirtualInput& input(ScenarioRunner& r)
{
    VirtualInput* in = r.engine().service<VirtualInput>();
    if (!in) {
        throw ScenarioFailure("no input service");
    }
    return *in;
}

// The axes the game's own code reads by name.
constexpr const char* kGameAxes[] = { "Mouse X", "Mouse Y", "Horizontal", "Vertical" };

// True when some text field of a component in the world holds `name`: the axis of a joystick,
// a touch button, a lever or a tilt reader, or of anything else a scene wires up by name.
bool namedBy(const SceneObject& object, const std::string& name)
{
    for (const auto& component : object.components()) {
        for (const FieldInfo* field : component->type().allFields()) {
            if (field->kind == FieldKind::String) {
                const Value value = field->get(*component);
                if (const std::string* text = value.as<std::string>(); text && *text == name) {
                    return true;
                }
            }
        }
    }
    for (const Transform* child : object.transform().children()) {
        if (namedBy(child->object(), name)) {
            return true;
        }
    }
    return false;
}

bool declaredInWorld(ScenarioRunner& r, const std::string& name)
{
    for (const SceneObject* root : r.engine().world().roots()) {
        if (namedBy(*root, name)) {
            return true;
        }
    }
    return false;
}

// An axis the game reads: one of its own, one a component of the loaded scene names, or one
// already written. A name nothing could ever read (a typo) would be held to no effect.
bool knownAxis(ScenarioRunner& r, VirtualInput& in, const std::string& name)
{
    for (const char* game : kGameAxes) {
        if (name == game) {
            return true;
        }
    }
    return in.hasAxis(name) || declaredInWorld(r, name);
}

Outcome axis(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(2);
    const std::string& name = a.text(0);
    const auto value = static_cast<float>(a.number(1));
    VirtualInput& in = input(r);
    if (name.empty()) {
        throw ScenarioFailure("an axis name cannot be empty");
    }
    if (!knownAxis(r, in, name)) {
        std::string names;
        for (const char* game : kGameAxes) {
            names += (names.empty() ? "\"" : ", \"") + std::string(game) + "\"";
        }
        throw ScenarioFailure("no axis \"" + name + "\": the game reads " + names
            + " and the axes the scene's components name");
    }
    in.holdAxis(name, value);
    return std::nullopt;
}

Outcome key(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(1);
    const std::string& name = a.text(0);
    Key k = Key::Count;
    if (name == "escape") {
        k = Key::Escape;
    } else if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        k = digitKey(name[0] - '0');
    } else {
        throw ScenarioFailure("unknown key \"" + name + "\" (escape or 0..9)");
    }
    input(r).pressKey(k);
    return std::nullopt;
}

Outcome press(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(1);
    auto* button = r.object(a.text(0)).getComponent<Button>();
    if (!button) {
        throw ScenarioFailure(a.text(0) + " has no Button");
    }
    UiSystem::press(*button); // a button that would not react is skipped, as a tap would be
    return std::nullopt;
}

Outcome scroll(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(2);
    SceneObject& o = r.object(a.text(0));
    const auto value = static_cast<float>(a.number(1));
    Widget* target = o.getComponent<Scrollbar>();
    if (!target) {
        target = o.getComponent<Slider>();
    }
    if (!target) {
        throw ScenarioFailure(a.text(0) + " has no Scrollbar or Slider");
    }
    UiSystem::scrollTo(*target, value); // ignored when not interactable, as a drag would be
    return std::nullopt;
}

} // namespace

void addUiCommands(ScenarioRunner& runner)
{
    runner.setCommand("axis", "axis NAME VALUE", axis);
    runner.setCommand("key", "key escape|0..9", key);
    runner.setCommand("press", "press PATH", press);
    runner.setCommand("scroll", "scroll PATH VALUE", scroll);
}

} // namespace fg
