#pragma once

#include <glm/vec3.hpp>

namespace fg {

/// The light, sky and fog of one frame: one sun, a sky gradient, hemisphere ambient and
/// exponential-squared fog. Colours are linear RGB 0-1 (sun colour may go above 1 for bright days).
struct SceneLighting {
    glm::vec3 sunDirection { 0.35f, 0.8f, 0.45f }; ///< unit vector from the ground towards the sun
    glm::vec3 sunColor { 1.0f, 0.95f, 0.85f };
    glm::vec3 skyTop { 0.22f, 0.45f, 0.82f };
    glm::vec3 skyHorizon { 0.70f, 0.82f, 0.95f };
    glm::vec3 groundHaze { 0.55f, 0.60f, 0.62f };
    glm::vec3 skyAmbient { 0.42f, 0.48f, 0.58f };
    glm::vec3 groundAmbient { 0.22f, 0.20f, 0.17f };
    bool fog = true;
    glm::vec3 fogColor { 0.70f, 0.82f, 0.95f };
    float fogDensity = 0.0015f; ///< per metre, >= 0: fog = 1 - exp(-(density * distance)²)
};

} // namespace fg
