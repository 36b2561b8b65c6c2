/*
 * Steers one named axis in VirtualInput by reading it back each update and stepping it, so the
 * service holds the only running value and two buttons can share it.
 */
#include "platform/input/AxisTouchButton.h"

#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"

#include <algorithm>
#include <cmath>

namespace fg {
namespace {

float moveTowards(float current, float target, float maxStep)
{
    // A negative speed counts as 0, so the axis stands still and never runs away from its target.
    maxStep = std::max(0.0f, maxStep);
    if (std::abs(target - current) <= maxStep) {
        return target;
    }
    return current + (target > current ? maxStep : -maxStep);
}

} // namespace

void AxisTouchButton::update()
{
    VirtualInput* input = engine().service<VirtualInput>();
    if (!input) {
        return;
    }
    const float dt = engine().time().unscaledDeltaTime();
    const float current = input->getAxis(axis);
    if (isHeld()) {
        input->setAxis(axis, moveTowards(current, std::clamp(value, -1.0f, 1.0f), responseSpeed * dt));
    } else if (current * value > 0.0f) {
        // With `value` 1 and the axis at -0.4 the product is negative, so the opposite button's
        // deflection is left alone.
        input->setAxis(axis, moveTowards(current, 0.0f, returnSpeed * dt));
    }
}

void AxisTouchButton::widgetDisabled()
{
    holds_ = 0;
    // Switched off mid-press: do not leave the axis stuck on this button's side.
    if (VirtualInput* input = engine().service<VirtualInput>();
        input && input->getAxis(axis) * value > 0.0f) {
        input->setAxis(axis, 0.0f);
    }
}

} // namespace fg
