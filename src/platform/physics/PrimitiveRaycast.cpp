#include "platform/physics/PrimitiveRaycast.h"

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace fg {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct LocalHit {
    double distance = kInfinity;
    glm::dvec3 normal { 0.0 };
};

// Entry of a ray into a sphere of radius `r` centred on `centre`; none when the ray starts inside
// or heads away. The root is taken in the form that keeps its precision when the origin is close
// to a large sphere.
std::optional<LocalHit> enterSphere(
    const glm::dvec3& centre, double r, const glm::dvec3& origin, const glm::dvec3& direction)
{
    const glm::dvec3 offset = origin - centre;
    const double b = glm::dot(offset, direction);
    const double c = glm::dot(offset, offset) - r * r;
    if (c < 0.0 || b >= 0.0) {
        return std::nullopt;
    }
    const double disc = b * b - c;
    if (disc < 0.0) {
        return std::nullopt;
    }
    const double t = c / (-b + std::sqrt(disc));
    return LocalHit { t, (offset + direction * t) / r };
}

// Slab test: the ray enters the box where the last of the three slabs is entered, provided no
// slab has been left before that.
std::optional<LocalHit> enterBox(
    const glm::dvec3& half, const glm::dvec3& origin, const glm::dvec3& direction)
{
    double enter = -kInfinity;
    double exit = kInfinity;
    int axis = -1;
    double side = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double o = origin[i];
        const double d = direction[i];
        if (d == 0.0) {
            if (o < -half[i] || o > half[i]) {
                return std::nullopt; // parallel to the slab and outside it
            }
            continue;
        }
        double near = (-half[i] - o) / d;
        double far = (half[i] - o) / d;
        double face = -1.0; // heading along +axis, the ray comes in through the −axis face
        if (near > far) {
            std::swap(near, far);
            face = 1.0;
        }
        if (near > enter) {
            enter = near;
            axis = i;
            side = face;
        }
        exit = std::min(exit, far);
    }
    // A negative entry means the origin is inside (or the box is behind it).
    if (axis < 0 || enter > exit || enter < 0.0) {
        return std::nullopt;
    }
    LocalHit hit;
    hit.distance = std::max(enter, 0.0);
    hit.normal[axis] = side;
    return hit;
}

// A capsule is the union of a cylinder around its segment and a sphere at each end; from outside,
// the ray enters it at the first of the cylinder's side (within the segment) and the two spheres.
std::optional<LocalHit> enterCapsule(
    double r, double halfSegment, int axis, const glm::dvec3& origin, const glm::dvec3& direction)
{
    const int p = (axis + 1) % 3;
    const int q = (axis + 2) % 3;
    const double along = std::clamp(origin[axis], -halfSegment, halfSegment);
    const double ap = origin[axis] - along;
    if (origin[p] * origin[p] + origin[q] * origin[q] + ap * ap < r * r) {
        return std::nullopt;
    }
    std::optional<LocalHit> best;
    const double a = direction[p] * direction[p] + direction[q] * direction[q];
    const double b = origin[p] * direction[p] + origin[q] * direction[q];
    const double c = origin[p] * origin[p] + origin[q] * origin[q] - r * r;
    if (a > 0.0 && c >= 0.0 && b < 0.0) {
        const double disc = b * b - a * c;
        if (disc >= 0.0) {
            const double t = c / (-b + std::sqrt(disc));
            const glm::dvec3 at = origin + direction * t;
            if (std::abs(at[axis]) <= halfSegment) {
                LocalHit side { t, glm::dvec3(0.0) };
                side.normal[p] = at[p] / r;
                side.normal[q] = at[q] / r;
                best = side;
            }
        }
    }
    for (double end : { -halfSegment, halfSegment }) {
        glm::dvec3 centre(0.0);
        centre[axis] = end;
        if (auto cap = enterSphere(centre, r, origin, direction);
            cap && (!best || cap->distance < best->distance)) {
            best = cap;
        }
    }
    return best;
}

} // namespace

bool PrimitiveRaycast::handles(const btCollisionShape& shape)
{
    const int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

std::optional<PrimitiveRaycast::Hit> PrimitiveRaycast::cast(const btCollisionShape& shape,
    const btTransform& pose, const glm::dvec3& origin, const glm::dvec3& direction, double maxDistance)
{
    // Into the shape's frame: local = basisᵀ (world − position). Distances are kept.
    const btMatrix3x3& m = pose.getBasis();
    glm::dmat3 basis; // columns are the shape's axes in world coordinates
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            basis[col][row] = static_cast<double>(m[row][col]);
        }
    }
    const btVector3& p = pose.getOrigin();
    const glm::dvec3 position(p.x(), p.y(), p.z());
    const glm::dmat3 toLocal = glm::transpose(basis);
    const glm::dvec3 localOrigin = toLocal * (origin - position);
    const glm::dvec3 localDirection = toLocal * direction;

    std::optional<LocalHit> hit;
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        hit = enterBox(glm::dvec3(h.x(), h.y(), h.z()), localOrigin, localDirection);
        break;
    }
    case SPHERE_SHAPE_PROXYTYPE:
        hit = enterSphere(glm::dvec3(0.0), static_cast<const btSphereShape&>(shape).getRadius(), localOrigin,
            localDirection);
        break;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        hit = enterCapsule(
            capsule.getRadius(), capsule.getHalfHeight(), capsule.getUpAxis(), localOrigin, localDirection);
        break;
    }
    default:
        break;
    }
    if (!hit || !(hit->distance <= maxDistance)) {
        return std::nullopt;
    }
    const glm::dvec3 n = basis * hit->normal;
    return Hit { hit->distance, glm::vec3(glm::normalize(n)) };
}

} // namespace fg
