#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace fg {

class GpuMesh;
class GlTexture;

/// One mesh to draw with its material's values.
struct DrawItem {
    const GpuMesh* mesh = nullptr;
    const GlTexture* texture = nullptr; ///< null: untextured
    glm::mat4 model { 1.0f }; ///< object to world
    glm::vec4 color { 1.0f }; ///< alpha < 1 draws it blended, after the opaque ones
    glm::vec2 uvOffset { 0.0f };
    glm::vec2 uvScale { 1.0f };
    glm::vec3 emission { 0.0f }; ///< added light, linear RGB
    float waves = 0.0f; ///< water: wave height in metres (0: a solid surface)
    float shininess = 0.0f; ///< specular exponent (0: no highlight)
    float radius = 0.0f; ///< world metres: a sphere around it (small ones draw first)
    int detailLevel = 0; ///< MeshLod level it was chosen at (0: full detail, maybe lit per pixel)
    float viewDistance = 0.0f; ///< filled in by the renderer for sorting
};

} // namespace fg
