#pragma once

#include <glm/vec3.hpp>

namespace fg {

class Transform;

/// Turns `transform` upright (no pitch or roll) towards the heading of `direction`'s horizontal
/// part by at most `degreesPerSecond` × `dt`; a direction with (almost) no horizontal part leaves
/// it as it is. Walkers turn towards their walk with it.
void turnUprightTowards(Transform& transform, const glm::vec3& direction, float degreesPerSecond, float dt);

} // namespace fg
