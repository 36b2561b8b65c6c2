#pragma once

namespace fg {

class Engine;
class PhysicsWorld;

/// Adds the physics service to `engine` (once: a second call returns the one already there).
PhysicsWorld& addPhysics(Engine& engine);

} // namespace fg
