#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace fg {

float Canvas::scaleFor(float screenWidth, float screenHeight) const
{
    const float user = std::isfinite(userScale) ? std::clamp(userScale, 0.5f, 2.0f) : 1.0f;
    return user * screenScale(screenWidth, screenHeight);
}

float Canvas::screenScale(float screenWidth, float screenHeight) const
{
    if (!scaleWithScreen) {
        return 1.0f;
    }
    // Bad sizes (a minimised window, a bad scene value) fall back to scale 1 rather than to
    // zero or infinity, which would collapse every rectangle.
    if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f) || !(referenceResolution.x > 0.0f)
        || !(referenceResolution.y > 0.0f)) {
        return 1.0f;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screenWidth / referenceResolution.x);
    const float logH = std::log2(screenHeight / referenceResolution.y);
    const float scale = std::exp2(logW + (logH - logW) * match);
    return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

void Canvas::onEnable()
{
    if (UiSystem* ui = engine().service<UiSystem>()) {
        ui->addCanvas(*this);
    }
}

void Canvas::onDisable()
{
    if (UiSystem* ui = engine().service<UiSystem>()) {
        ui->removeCanvas(*this);
    }
}

} // namespace fg
