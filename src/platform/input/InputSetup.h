#pragma once

namespace fg {

class Engine;

/// Adds the VirtualInput service to `engine` unless it has one.
void addInput(Engine& engine);

} // namespace fg
