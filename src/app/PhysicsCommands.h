#pragma once

namespace fg {

class ScenarioRunner;

/// Adds the scenario commands of the physics service to `runner`:
///   move PATH X Y Z [EX EY EZ]   puts the object at a world position (and rotation, Euler degrees)
///                                at once, moving its Rigidbody with it
///   velocity PATH X Y Z          sets the world velocity (m/s) of the Rigidbody on the object
/// Without a physics service `move` still places the object; `velocity` needs a Rigidbody.
void addPhysicsCommands(ScenarioRunner& runner);

} // namespace fg
