/*
 * Keeps a number within two bounds and reports changes to it. The setters share one pattern: read
 * the constrained value, change one field, then let settle constrain again, store the result and
 * notify if it differs. Field writes before awake skip this and leave the raw numbers.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace fg {

float Slider::constrain(float v) const
{
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) {
        // With bounds 0.3 and 2.6, 2.6 rounds to 3 and is brought back to 2, while 0.3 rounds to 0
        // and is raised to 1.
        v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    }
    return v;
}

void Slider::settle(float before)
{
    value_ = value();
    if (value_ != before) {
        changed_.notify(value_, *this, onValueChanged, "onValueChanged");
    }
}

void Slider::setValue(float v)
{
    if (std::isnan(v)) {
        return;
    }
    const float before = value();
    value_ = v;
    settle(before);
}

void Slider::setMin(float v)
{
    if (std::isnan(v)) {
        return;
    }
    const float before = value();
    min_ = v;
    settle(before);
}

void Slider::setMax(float v)
{
    if (std::isnan(v)) {
        return;
    }
    const float before = value();
    max_ = v;
    settle(before);
}

// Before awake the fields are still being read from a file, in any order: keep them as written.
void Slider::setValueField(float v)
{
    if (isAwake()) {
        setValue(v);
    } else if (!std::isnan(v)) {
        value_ = v;
    }
}

void Slider::setMinField(float v)
{
    if (isAwake()) {
        setMin(v);
    } else if (!std::isnan(v)) {
        min_ = v;
    }
}

void Slider::setMaxField(float v)
{
    if (isAwake()) {
        setMax(v);
    } else if (!std::isnan(v)) {
        max_ = v;
    }
}

void Slider::dragTo(const Touch& touch)
{
    if (!interactable) {
        return;
    }
    const float t = std::clamp(fractionAlong(screenRect(), touch.position, direction), 0.0f, 1.0f);
    // Uses the bounds as written, so min 10 and max 0 run backwards: a quarter of the way along
    // gives 7.5.
    setValue(min_ + (max_ - min_) * t);
}

} // namespace fg
