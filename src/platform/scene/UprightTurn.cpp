/*
 * Computes the headings of the wanted direction and of the current forward vector, then replaces
 * the rotation with a pure turn about y, limited by rate and time.
 */
#include "platform/scene/UprightTurn.h"

#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace fg {

void turnUprightTowards(Transform& transform, const glm::vec3& direction, float degreesPerSecond, float dt)
{
    // The negated comparison also returns for a NaN length, which a plain "less than" would let
    // through.
    if (!(glm::length(glm::vec2(direction.x, direction.z)) >= 1e-5f)) {
        return;
    }
    const float target = std::atan2(direction.x, direction.z);
    const glm::vec3 f = transform.forward();
    const float current = std::atan2(f.x, f.z);
    // Picks the short way round: from 170 to -170 degrees the raw difference of -340 becomes 20.
    const float diff = std::remainder(target - current, 6.2831853f);
    const float rate = std::isfinite(degreesPerSecond) ? std::max(degreesPerSecond, 0.0f) : 0.0f;
    const float maxTurn = glm::radians(rate) * std::max(dt, 0.0f);
    transform.setRotation(
        glm::angleAxis(current + std::clamp(diff, -maxTurn, maxTurn), glm::vec3(0.0f, 1.0f, 0.0f)));
}

} // namespace fg
