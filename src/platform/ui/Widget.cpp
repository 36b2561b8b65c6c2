/*
 * Computes widget rectangles by walking up to the parent widget or the screen, and reports
 * lifecycle changes to the UI system so that its stored layout is redone. resolveRect works from
 * the current fields alone, while screenRect and screenScale return what the UI system last
 * stored, after asking it to refresh.
 */
#include "platform/ui/Widget.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace fg {

ScreenRect Widget::layoutIn(const ScreenRect& parent, float scale) const
{
    const glm::vec2 parentSize = parent.size();
    const glm::vec2 lo = parent.min + anchorMin * parentSize;
    const glm::vec2 hi = parent.min + anchorMax * parentSize;
    // The object's own scale grows the rectangle about its pivot (a star that pops when earned);
    // children stretched over it follow.
    const glm::vec3 own = transform().localScale();
    const glm::vec2 grow(std::isfinite(own.x) ? std::max(own.x, 0.0f) : 1.0f,
        std::isfinite(own.y) ? std::max(own.y, 0.0f) : 1.0f);
    // Across a 1000 pixel parent, anchors 0.5, rectSize 200, scale 2, pivot 0.5 and position 10
    // give an extent of 400 and a pivot at 520, so the rectangle runs from 320 to 720.
    const glm::vec2 extent = glm::max((hi - lo) + rectSize * scale, glm::vec2(0.0f)) * grow;
    const glm::vec2 pivotPoint = lo + (hi - lo) * pivot + position * scale;
    ScreenRect r;
    r.min = pivotPoint - pivot * extent;
    r.max = r.min + extent;
    return r;
}

ScreenRect Widget::resolveRect(float screenWidth, float screenHeight) const
{
    const Canvas* c = canvas();
    const float scale = c ? c->scaleFor(screenWidth, screenHeight) : 1.0f;
    const Widget* parent = parentWidget();
    const ScreenRect parentRect = parent ? parent->resolveRect(screenWidth, screenHeight)
                                         : ScreenRect { { 0.0f, 0.0f }, { screenWidth, screenHeight } };
    return layoutIn(parentRect, scale);
}

Widget* Widget::parentWidget() const
{
    if (object().getComponent<Canvas>()) {
        return nullptr;
    }
    for (SceneObject* o = object().parent(); o; o = o->parent()) {
        // The widget test comes before the canvas test, so a widget on the canvas object itself
        // still serves as parent to the widgets below it.
        if (auto* w = o->getComponent<Widget>()) {
            return w;
        }
        if (o->getComponent<Canvas>()) {
            return nullptr;
        }
    }
    return nullptr;
}

Canvas* Widget::canvas() const
{
    return object().getComponentInParent<Canvas>();
}

const ScreenRect& Widget::screenRect() const
{
    layOutIfStale();
    return screenRect_;
}

float Widget::screenScale() const
{
    layOutIfStale();
    return screenScale_;
}

void Widget::layOutIfStale() const
{
    if (UiSystem* ui = engine().service<UiSystem>()) {
        ui->refreshIfStale();
    }
}

void Widget::markLayoutStale() const
{
    if (UiSystem* ui = engine().service<UiSystem>()) {
        ui->markStale();
    }
}

void Widget::awake()
{
    awake_ = true;
    widgetAwake();
}

void Widget::onEnable()
{
    // Marked before the hook runs, so a rectangle read inside widgetEnabled is already refreshed.
    markLayoutStale();
    widgetEnabled();
}

void Widget::onDisable()
{
    markLayoutStale();
    widgetDisabled();
}

void Widget::onDestroy()
{
    markLayoutStale();
}

} // namespace fg
