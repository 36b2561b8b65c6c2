#pragma once

namespace fg {

class ScenarioRunner;

/// Adds the scenario expectation of the audio service to `runner`:
///   expect volume OP VALUE   the listener's master volume (0-1); OP as for numbers, ~= VALUE TOLERANCE too
/// It fails (as a line that cannot be carried out) when the engine has no audio system.
void addAudioCommands(ScenarioRunner& runner);

} // namespace fg
