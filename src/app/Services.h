#pragma once

namespace fg {

class Engine;
class ScenarioRunner;

/// Adds the platform services the game runs with (input, physics, UI, audio, device) to `engine`,
/// in the order their frame hooks must run. The headless runner, the scenario runner and the
/// window runner all call this one function, so that every way of running the game has the same
/// services. `headless` runs have no sound device and open no links (they log them instead).
void installServices(Engine& engine, bool headless);

/// Adds the scenario commands that need a service (`axis`, `key`, `press`, `scroll`, `move`,
/// `velocity`, `expect volume`) to `runner`, replacing their "not available yet" handlers. Called
/// after `installServices` on the runner's engine.
void installScenarioCommands(ScenarioRunner& runner);

} // namespace fg
