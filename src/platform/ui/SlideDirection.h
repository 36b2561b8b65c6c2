#pragma once

#include "platform/ui/ScreenRect.h"

namespace fg {

/// Which way a slider's or a scroll bar's value grows across its rectangle (scene files name them
/// "leftToRight", "rightToLeft", "bottomToTop", "topToBottom").
enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// Where `p` lies along `rect` in `direction`: 0 at the start edge, 1 at the end edge (not
/// clamped). `p` is in screen pixels; an empty rectangle gives 0.
inline float fractionAlong(const ScreenRect& rect, glm::vec2 p, SlideDirection direction)
{
    const bool horizontal
        = direction == SlideDirection::LeftToRight || direction == SlideDirection::RightToLeft;
    const float length = horizontal ? rect.width() : rect.height();
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    switch (direction) {
    case SlideDirection::LeftToRight:
        return (p.x - rect.min.x) / length;
    case SlideDirection::RightToLeft:
        return (rect.max.x - p.x) / length;
    case SlideDirection::BottomToTop:
        return (rect.max.y - p.y) / length;
    case SlideDirection::TopToBottom:
        return (p.y - rect.min.y) / length;
    }
    return 0.0f;
}

/// The length of `rect` along `direction`, in screen pixels.
inline float lengthAlong(const ScreenRect& rect, SlideDirection direction)
{
    const bool horizontal
        = direction == SlideDirection::LeftToRight || direction == SlideDirection::RightToLeft;
    return horizontal ? rect.width() : rect.height();
}

} // namespace fg
