#include "platform/window/ScreenQuad.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace fg {

std::array<glm::vec2, 4> ScreenQuad::rotated(glm::vec2 lo, glm::vec2 hi, glm::vec2 pivot, float degrees)
{
    const float r = glm::radians(degrees);
    const float c = std::cos(r);
    const float s = std::sin(r);
    // With y down, anticlockwise on screen takes +x towards -y.
    const auto turn = [&](glm::vec2 q) {
        const glm::vec2 d = q - pivot;
        return pivot + glm::vec2(d.x * c + d.y * s, -d.x * s + d.y * c);
    };
    return { turn(lo), turn({ hi.x, lo.y }), turn(hi), turn({ lo.x, hi.y }) };
}

} // namespace fg
