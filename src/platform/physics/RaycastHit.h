#pragma once

#include <glm/vec3.hpp>

namespace fg {

class Collider;

/// The nearest collider a ray met.
struct RaycastHit {
    float distance = 0.0f; ///< metres from the ray's origin along its direction
    glm::vec3 point { 0.0f }; ///< world hit point, metres
    glm::vec3 normal { 0.0f }; ///< world unit surface normal at the hit point
    Collider* collider = nullptr;
};

} // namespace fg
