#include "app/UiCommands.h"

#include "app/ScenarioFailure.h"
#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"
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

Outcome axis(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(2);
    input(r).holdAxis(a.text(0), static_cast<float>(a.number(1)));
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
