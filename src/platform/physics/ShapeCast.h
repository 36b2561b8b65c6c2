#pragma once

#include <glm/vec3.hpp>

namespace fg {

class Collider;

/// A capsule standing upright along world y, the shape of a walking character.
struct UprightCapsule {
    glm::vec3 center { 0.0f }; ///< world centre, metres
    float radius = 0.3f; ///< metres, > 0
    float halfSegment = 0.6f; ///< half the length of the straight middle part, metres, >= 0
};

/// How deep a capsule sits in a solid collider.
struct CapsulePenetration {
    glm::vec3 push { 0.0f }; ///< world unit direction that takes the capsule out
    float depth = 0.0f; ///< metres, > 0
    Collider* collider = nullptr;
};

} // namespace fg
