/*
 * Copies a mesh into GL buffers and measures it on the way: `upload` derives the bounding sphere
 * and longest edge from the CPU data, then records buffers and vertex layout in one vertex array
 * that `draw` binds. An index count of 0 marks a mesh with nothing to draw.
 */
#include "platform/gl/GpuMesh.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <cmath>
#include <cstddef>

namespace fg {

GpuMesh::~GpuMesh()
{
    release();
}

void GpuMesh::release()
{
    if (ebo_ != 0) {
        glDeleteBuffers(1, &ebo_);
    }
    if (vbo_ != 0) {
        glDeleteBuffers(1, &vbo_);
    }
    if (vao_ != 0) {
        glDeleteVertexArrays(1, &vao_);
    }
    // Zeroed so that a later release, such as the destructor's, deletes nothing twice.
    vao_ = vbo_ = ebo_ = 0;
    indexCount_ = 0;
}

void GpuMesh::upload(const MeshData& data)
{
    release();
    if (data.vertices.empty() || data.indices.empty()) {
        return;
    }
    glm::vec3 lo = data.vertices.front().position;
    glm::vec3 hi = lo;
    for (const MeshVertex& v : data.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // The sphere is centred on the bounding box, so the radius needs a second pass once the centre
    // is known.
    centre_ = 0.5f * (lo + hi);
    radius_ = 0.0f;
    for (const MeshVertex& v : data.vertices) {
        radius_ = glm::max(radius_, glm::length(v.position - centre_));
    }
    float longest = 0.0f;
    // Leftover indices that do not make a full triangle are not measured.
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        const glm::vec3& a = data.vertices[data.indices[i]].position;
        const glm::vec3& b = data.vertices[data.indices[i + 1]].position;
        const glm::vec3& c = data.vertices[data.indices[i + 2]].position;
        // Squared lengths are compared, leaving one square root at the end: sides 3, 4, 5 give 25,
        // then 5.
        longest = glm::max(longest,
            glm::max(glm::dot(a - b, a - b), glm::max(glm::dot(b - c, b - c), glm::dot(c - a, c - a))));
    }
    longestEdge_ = std::sqrt(longest);

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
        data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &ebo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
        static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
        GL_STATIC_DRAW);
    const auto attribute = [](GLuint location, GLint count, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(
            location, count, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offset));
    };
    // Locations 0 to 3 must match the inputs of the mesh shaders.
    attribute(0, 3, offsetof(MeshVertex, position));
    attribute(1, 3, offsetof(MeshVertex, normal));
    attribute(2, 3, offsetof(MeshVertex, color));
    attribute(3, 2, offsetof(MeshVertex, uv));
    // The vertex array also holds the index buffer binding; left bound, it would pick up the next
    // index buffer bound elsewhere.
    glBindVertexArray(0);
    indexCount_ = static_cast<GLsizei>(data.indices.size());
}

void GpuMesh::draw() const
{
    if (indexCount_ == 0) {
        return;
    }
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

} // namespace fg
