/*
 * Maps between a touch's place along the bar, the 0-1 value and the handle's rectangle. The handle
 * covers handleSize_ of the bar, so its centre can travel only over the remainder, and both
 * directions of the mapping use that travel. touchDown records the grab offset that later
 * touchMove calls subtract, and both change the value through setValue, which does the notifying.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace fg {

void Scrollbar::setValue(float v)
{
    if (std::isnan(v)) {
        return;
    }
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value_) {
        return;
    }
    // Stored before the notification, so a listener that reads value() gets the new one, and one
    // that sets the same value again stops at the test above.
    value_ = v;
    changed_.notify(v, *this, onValueChanged, "onValueChanged");
}

void Scrollbar::setValueField(float v)
{
    if (isAwake()) {
        setValue(v);
    } else if (!std::isnan(v)) {
        value_ = std::clamp(v, 0.0f, 1.0f);
    }
}

void Scrollbar::setHandleSize(float size)
{
    if (!std::isnan(size)) {
        handleSize_ = std::clamp(size, 0.0f, 1.0f);
    }
}

float Scrollbar::valueForCentre(float fraction) const
{
    const float travel = 1.0f - handleSize_;
    if (!(travel > 0.0f)) {
        return value_; // a handle as long as the bar cannot move
    }
    // With a handle of 0.2 the travel is 0.8, so a centre at 0.3 gives (0.3 - 0.1) / 0.8 = 0.25; a
    // centre nearer than 0.1 to either end clamps to 0 or 1.
    return std::clamp((fraction - handleSize_ * 0.5f) / travel, 0.0f, 1.0f);
}

ScreenRect Scrollbar::handleRect() const
{
    const ScreenRect& bar = screenRect();
    const float start = value_ * (1.0f - handleSize_); // fractions of the bar from the start edge
    const float end = start + handleSize_;
    ScreenRect r = bar;
    switch (direction) {
    case SlideDirection::LeftToRight:
        r.min.x = bar.min.x + start * bar.width();
        r.max.x = bar.min.x + end * bar.width();
        break;
    case SlideDirection::RightToLeft:
        // Measured back from the right edge, so end gives the left side and min.x does not pass
        // max.x.
        r.min.x = bar.max.x - end * bar.width();
        r.max.x = bar.max.x - start * bar.width();
        break;
    case SlideDirection::BottomToTop:
        r.min.y = bar.max.y - end * bar.height();
        r.max.y = bar.max.y - start * bar.height();
        break;
    case SlideDirection::TopToBottom:
        r.min.y = bar.min.y + start * bar.height();
        r.max.y = bar.min.y + end * bar.height();
        break;
    }
    return r;
}

void Scrollbar::touchDown(const Touch& touch)
{
    if (!interactable) {
        return;
    }
    const float at = fractionAlong(screenRect(), touch.position, direction);
    const float centre = value_ * (1.0f - handleSize_) + handleSize_ * 0.5f;
    if (std::abs(at - centre) <= handleSize_ * 0.5f) {
        grabOffset_ = at - centre; // on the handle: drag it from where it was grabbed
    } else {
        grabOffset_ = 0.0f;
        setValue(valueForCentre(at));
    }
}

void Scrollbar::touchMove(const Touch& touch)
{
    if (!interactable) {
        return;
    }
    const float at = fractionAlong(screenRect(), touch.position, direction);
    setValue(valueForCentre(at - grabOffset_));
}

} // namespace fg
