#pragma once

#include <glm/vec3.hpp>

namespace fg {

class Collider;
class Rigidbody;
class SceneObject;

/// What `Behaviour::onCollisionEnter` hears about a contact that has just begun. Seen from the
/// receiving side: "other" is the collider it touched.
struct Collision {
    Collider* collider = nullptr; ///< the other collider
    SceneObject* object = nullptr; ///< the other collider's object
    Rigidbody* rigidbody = nullptr; ///< the body the other collider belongs to, or null when it is static
    glm::vec3 point { 0.0f }; ///< world contact point, metres
    glm::vec3 normal { 0.0f }; ///< world unit normal, pointing from the other collider towards this one
    /// The other side's velocity minus this side's at the contact point, m/s, as it was before the
    /// step resolved the contact (so an impact speed survives the bounce).
    glm::vec3 relativeVelocity { 0.0f };
};

} // namespace fg
