#pragma once

#include "platform/gl/GlHeaders.h"
#include "platform/gl/MeshData.h"

#include <glm/vec3.hpp>

namespace fg {

/// A mesh in GPU memory (vertex array, vertex and index buffers) with the bounds culling needs.
/// Attribute locations: 0 position, 1 normal, 2 colour, 3 texture coordinates.
class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    /// Replaces the contents with `data` (needs a current GL context).
    void upload(const MeshData& data);
    void draw() const;
    bool empty() const { return indexCount_ == 0; }
    std::size_t triangleCount() const { return static_cast<std::size_t>(indexCount_) / 3; }

    /// Centre and radius (object space, metres) of a sphere that holds every vertex.
    const glm::vec3& boundsCentre() const { return centre_; }
    float boundsRadius() const { return radius_; }
    /// The longest triangle edge, object space metres (how far apart per-vertex values are).
    float longestEdge() const { return longestEdge_; }

private:
    void release();

    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ebo_ = 0;
    GLsizei indexCount_ = 0;
    glm::vec3 centre_ { 0.0f };
    float radius_ = 0.0f;
    float longestEdge_ = 0.0f;
};

} // namespace fg
