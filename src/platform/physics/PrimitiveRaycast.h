#pragma once

#include <glm/vec3.hpp>

#include <optional>

class btCollisionShape;
class btTransform;

namespace fg {

/// Exact ray tests against the convex primitives the colliders build (Bullet boxes, spheres and
/// capsules), worked out in double precision in the shape's own frame. Bullet's general convex
/// ray test converges to a tolerance that grows with the shape, so short rays onto a large box
/// miss it; these tests do not depend on the shape's size.
///
/// Each shape is its full Bullet outline: a box's half extents with its margin (the margin lies
/// inside the box), a sphere's radius, a capsule's radius around its segment.
class PrimitiveRaycast {
public:
    struct Hit {
        double distance = 0.0; ///< metres from the origin along the unit direction, >= 0
        glm::vec3 normal { 0.0f }; ///< world unit normal of the surface the ray enters
    };

    /// True for the shapes `cast` can test (box, sphere, capsule on any axis).
    static bool handles(const btCollisionShape& shape);

    /// Where the ray from `origin` along the unit `direction` enters `shape` placed at `pose`,
    /// when that is within `maxDistance` metres. Nothing when the ray misses, when it starts inside
    /// the shape (it only ever leaves it), or for a shape `handles` refuses. An origin on the
    /// surface, heading in, enters at distance 0.
    static std::optional<Hit> cast(const btCollisionShape& shape, const btTransform& pose,
        const glm::dvec3& origin, const glm::dvec3& direction, double maxDistance);
};

} // namespace fg
