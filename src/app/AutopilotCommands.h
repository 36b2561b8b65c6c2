#pragma once

namespace fg {

class ScenarioRunner;

/// Adds the scenario command of the autopilot to `runner`:
///   autopilot on|off   let the autopilot fly the player's plane (see Autopilot), or take it back
/// The runner's engine gets an Autopilot service the first time the command is used.
void addAutopilotCommands(ScenarioRunner& runner);

} // namespace fg
