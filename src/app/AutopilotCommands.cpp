/*
 * Registers the scenario command that switches the engine's autopilot, installing that service on
 * first use and turning a bad mode word into a ScenarioFailure.
 */
#include "app/AutopilotCommands.h"

#include "app/Autopilot.h"
#include "app/ScenarioFailure.h"
#include "app/ScenarioRunner.h"

namespace fg {
namespace {

std::optional<std::string> autopilot(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(1);
    const std::string& mode = a.text(0);
    // The match is exact, so "ON" fails before anything is installed.
    if (mode != "on" && mode != "off") {
        throw ScenarioFailure("autopilot takes on or off, not \"" + mode + "\"");
    }
    Autopilot::install(r.engine()).setEnabled(mode == "on");
    return std::nullopt;
}

} // namespace

void addAutopilotCommands(ScenarioRunner& runner)
{
    runner.setCommand("autopilot", "autopilot on|off", autopilot);
}

} // namespace fg
