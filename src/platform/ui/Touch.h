#pragma once

#include <glm/vec2.hpp>

namespace fg {

enum class TouchPhase { Down, Move, Up };

/// One pointer event as the window layer reports it: a finger or the mouse (give the mouse one
/// fixed id). Positions are screen pixels (top-left origin, y downwards).
struct TouchEvent {
    int id = 0;
    TouchPhase phase = TouchPhase::Down;
    glm::vec2 position { 0.0f };
};

/// What a widget hears of a touch it captured with its down: every move and the up go to it,
/// wherever the pointer is. `inside` says whether the pointer is over the widget's rectangle.
struct Touch {
    int id = 0;
    glm::vec2 position { 0.0f };
    bool inside = false;
};

} // namespace fg
