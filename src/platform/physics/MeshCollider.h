#pragma once

#include "platform/physics/Collider.h"

#include <vector>

namespace fg {

/// A static triangle mesh given in the object's local coordinates: `vertices`, and `triangles`
/// as three vertex indices per triangle. Both faces of each triangle collide. A mesh with no
/// triangles, a count of indices that is not a multiple of 3 or an index out of range logs a
/// warning and collides with nothing. Like terrain, it stays static even under a Rigidbody.
class MeshCollider : public Collider {
public:
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    void setVertices(std::vector<glm::vec3> vertices);
    const std::vector<int>& triangles() const { return triangles_; }
    void setTriangles(std::vector<int> triangles);
    /// True when the mesh has triangles and every index names a vertex.
    bool valid() const;

    bool containsPoint(const glm::vec3&) const override { return false; }
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    ShapeKey shapeKey() const override;
    float volume(const glm::vec3&) const override { return 0.0f; }
    bool canBeDynamic() const override { return false; }

    static void reflect(TypeBuilder<MeshCollider>& t);

private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> triangles_;
    int revision_ = 0; ///< bumped by the setters so that a rebuild never compares the lists
};

inline void MeshCollider::reflect(TypeBuilder<MeshCollider>& t)
{
    t.name("MeshCollider").base<Collider>();
    t.property<std::vector<glm::vec3>>("vertices", &MeshCollider::vertices, &MeshCollider::setVertices);
    t.property<std::vector<int>>("triangles", &MeshCollider::triangles, &MeshCollider::setTriangles);
}

extern template const TypeInfo& TypeRegistry::add<MeshCollider>();

} // namespace fg
