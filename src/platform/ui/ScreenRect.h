#pragma once

#include <glm/vec2.hpp>

namespace fg {

/// An axis-aligned rectangle in screen pixels: origin at the top-left corner of the screen,
/// x to the right, y downwards (as SDL and Dear ImGui count). `min` is the top-left corner.
struct ScreenRect {
    glm::vec2 min { 0.0f };
    glm::vec2 max { 0.0f };

    glm::vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    /// Edges included on the top-left, excluded on the bottom-right, so that two rectangles that
    /// touch never both hold a pixel.
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
    bool operator==(const ScreenRect&) const = default;
};

} // namespace fg
