#pragma once

#include <btBulletCollisionCommon.h>
#include <glm/vec3.hpp>

#include <cstdint>

namespace fg {

class Collider;

/// One ray through the world. The ray grid hands over each object whose bounds the ray crosses
/// (`process`); boxes, spheres and capsules, on their own or as children of a body's compound, get
/// exact tests, anything else (height fields, meshes) Bullet's own. The nearest hit wins; at equal
/// distances the collider with the lower serial does, so the answer never depends on the order of
/// the visit. A ray never hits what it starts inside.
class RayQuery {
public:
    RayQuery(const glm::vec3& origin, const glm::vec3& direction, float length, std::uint32_t mask,
        bool triggers, const btCollisionObject* ignore);

    void process(btCollisionObject* o);

    /// The collider hit, or null.
    Collider* collider() const { return collider_; }
    /// Its distance along the ray, metres.
    double distance() const { return nearest_; }
    const glm::vec3& normal() const { return hitNormal_; }

private:
    void test(Collider& c, const btCollisionShape& shape, const btTransform& pose, btCollisionObject& o);
    void offer(Collider& c, double distance, const glm::vec3& normal);

    glm::vec3 origin_;
    float length_;
    std::uint32_t mask_;
    bool triggers_;
    const btCollisionObject* ignore_;
    btTransform from_;
    btTransform to_;
    glm::dvec3 exactOrigin_ { 0.0 };
    glm::dvec3 exactDirection_ { 0.0 };
    Collider* collider_ = nullptr;
    double nearest_ = 0.0;
    glm::vec3 hitNormal_ { 0.0f };
};

} // namespace fg
