#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace fg {

/// Where the scene is seen from: the camera's matrices and position.
struct RenderView {
    glm::mat4 view { 1.0f }; ///< world to eye (OpenGL convention: the eye looks down -z)
    glm::mat4 projection { 1.0f }; ///< eye to clip
    glm::vec3 position { 0.0f }; ///< camera, world metres
    float nearPlane = 0.3f; ///< metres
    float farPlane = 1000.0f; ///< metres

    glm::mat4 viewProjection() const { return projection * view; }
};

} // namespace fg
