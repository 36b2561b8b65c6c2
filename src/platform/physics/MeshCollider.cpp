/*
 * Turns vertex and index lists into a Bullet triangle-mesh shape. The setters store a list and
 * raise a revision counter, which shapeKey puts into the key, so changed content gives a different
 * key even when the sizes stay equal. makeShape checks the indices before building, then copies
 * the triangles into a shape that carries its own storage.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

namespace fg {

namespace {

// Bullet's mesh shape reads the triangles through pointers: the shape keeps them beside it,
// filled before the shape is built on them.
struct MeshData {
    // Indices are used unchecked here, so the lists must have passed valid() first.
    MeshData(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles)
    {
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            auto at = [&](std::size_t k) {
                const glm::vec3& v = vertices[static_cast<std::size_t>(triangles[i + k])];
                return btVector3(v.x, v.y, v.z);
            };
            mesh.addTriangle(at(0), at(1), at(2));
        }
    }
    btTriangleMesh mesh;
};

// Bases are constructed in the order listed: the triangles exist before btBvhTriangleMeshShape
// builds its tree over them, and outlive it on destruction.
class OwnedMeshShape : private MeshData, public btBvhTriangleMeshShape {
public:
    OwnedMeshShape(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles)
        : MeshData(vertices, triangles)
        , btBvhTriangleMeshShape(&mesh, true)
    {
    }
};

} // namespace

void MeshCollider::setVertices(std::vector<glm::vec3> vertices)
{
    vertices_ = std::move(vertices);
    ++revision_;
}

void MeshCollider::setTriangles(std::vector<int> triangles)
{
    triangles_ = std::move(triangles);
    ++revision_;
}

bool MeshCollider::valid() const
{
    if (triangles_.empty() || triangles_.size() % 3 != 0) {
        return false;
    }
    for (int index : triangles_) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices_.size()) {
            return false;
        }
    }
    return true;
}

Collider::ShapeKey MeshCollider::shapeKey() const
{
    // With 8 vertices and 36 indices at revision 3, setting 8 other vertices changes the key from
    // 3, 8, 36 to 4, 8, 36.
    return { static_cast<float>(revision_), static_cast<float>(vertices_.size()),
        static_cast<float>(triangles_.size()), 0, 0, 0, 0, 0 };
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const glm::vec3& scale) const
{
    if (!valid()) {
        Log::warning("MeshCollider on " + object().path() + ": " + std::to_string(triangles_.size())
            + " indices into " + std::to_string(vertices_.size())
            + " vertices do not make whole triangles; it collides with nothing");
        return std::make_unique<btEmptyShape>();
    }
    auto shape = std::make_unique<OwnedMeshShape>(vertices_, triangles_);
    shape->setLocalScaling(btVector3(scale.x, scale.y, scale.z));
    return shape;
}

} // namespace fg
