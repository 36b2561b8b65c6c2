#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace fg {

/// One vertex as the renderer's shaders read it.
struct MeshVertex {
    glm::vec3 position { 0.0f }; ///< metres, object space
    glm::vec3 normal { 0.0f, 1.0f, 0.0f };
    glm::vec3 color { 1.0f }; ///< linear RGB 0-1, multiplied by the material colour
    glm::vec2 uv { 0.0f }; ///< texture coordinates, 1 = one repeat
};

/// A triangle list in CPU memory: what the primitive and terrain builders make and GpuMesh uploads.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices; ///< three per triangle, counter-clockwise seen from outside

    /// Appends a triangle of existing vertices.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
    {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    std::size_t triangleCount() const { return indices.size() / 3; }
};

} // namespace fg
