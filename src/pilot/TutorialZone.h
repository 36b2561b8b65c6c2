#pragma once

#include "platform/scene/ObjectRef.h"

namespace fg {

class Behaviour;
class Collider;
class Engine;

/// The small steps the tutorial components share.
namespace tutorial {

/// True for the player's plane (tag "Plane").
bool isPlane(const Collider& other);
/// Time scale 0 and the listener muted, or both back to 1.
void freeze(Engine& engine, bool frozen);
/// Switches off the box trigger on the component's own object, so the zone fires no more.
void switchOffBox(Behaviour& zone);

} // namespace tutorial
} // namespace fg
