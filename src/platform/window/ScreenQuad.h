#pragma once

#include <glm/vec2.hpp>

#include <array>

namespace fg {

/// The corners of a screen rectangle turned about a point, for widgets whose object is rotated
/// (a speedometer needle). Screen coordinates have y pointing down; a positive angle turns the
/// rectangle anticlockwise as the player sees it, as rotating the object about its z axis does.
class ScreenQuad {
public:
    /// Top-left, top-right, bottom-right, bottom-left of [lo, hi] turned by `degrees` about `pivot`.
    static std::array<glm::vec2, 4> rotated(glm::vec2 lo, glm::vec2 hi, glm::vec2 pivot, float degrees);
};

} // namespace fg
