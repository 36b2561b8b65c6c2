#pragma once

namespace fg {

class Engine;
class Device;

/// Adds the device services to `engine`. `headless` runs (no desktop: the headless runner,
/// scenarios, tests) log links instead of opening them.
Device& addDevice(Engine& engine, bool headless);

} // namespace fg
