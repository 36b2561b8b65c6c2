#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/Touch.h"

#include <glm/vec2.hpp>

namespace fg {

class Canvas;

/// Base of the screen-space widgets: a rectangle anchored to its parent's rectangle.
///
/// The parent rectangle is that of the first widget on the nearest ancestor object that has one,
/// or the whole screen when the walk up meets the canvas first (or no canvas at all). Each widget
/// has its own rectangle, also when several share an object. All lengths below are reference
/// pixels of the widget's canvas (see Canvas); y grows downwards, as on screen.
///
///     anchors  = parent.min + anchorMin * parent.size  ..  parent.min + anchorMax * parent.size
///     size     = (anchorMax - anchorMin) * parent.size + rectSize * scale
///     pivot at   lerp(anchors, pivot) + position * scale;  the rectangle lies around it by `pivot`
///
/// Equal anchors pin the widget to a point of its parent with a fixed size; anchors apart
/// stretch it with the parent (`rectSize` is then what it adds to the stretch). The defaults
/// (anchors 0 and 1, rectSize 0) fill the parent; a plain `Widget` is an invisible layout box.
///
/// Touches: the UI system hands a touch to the topmost widget under it that `receivesTouches`;
/// when that widget does not `handlesTouches` itself (a plain image), the touch goes to the
/// nearest live handler on its object or its ancestors (a button behind its own icon), or is
/// swallowed when there is none. The handler then gets the moves and the up of that touch.
class Widget : public Behaviour {
public:
    glm::vec2 anchorMin { 0.0f, 0.0f }; ///< 0-1 of the parent rectangle, (0, 0) its top-left corner
    glm::vec2 anchorMax { 1.0f, 1.0f }; ///< 0-1 of the parent rectangle
    glm::vec2 pivot { 0.5f, 0.5f }; ///< 0-1 of this rectangle: the point that `position` places
    glm::vec2 position { 0.0f }; ///< reference pixels from the anchor point to the pivot
    glm::vec2 rectSize { 0.0f }; ///< reference pixels (added to the anchors' span)

    /// This widget's rectangle in pixels on a `screenWidth` x `screenHeight` screen, computed now
    /// from its fields and those of its parents.
    ScreenRect resolveRect(float screenWidth, float screenHeight) const;
    /// The rectangle from the parent's rectangle and the canvas scale (screen pixels per reference pixel).
    ScreenRect layoutIn(const ScreenRect& parent, float scale) const;

    /// The rectangle (screen pixels) and scale of the UI system's layout, brought up to date first
    /// when the layout is stale (as it is after each frame); zero for a widget never laid out.
    const ScreenRect& screenRect() const;
    float screenScale() const;

    /// The widget whose rectangle this one is anchored to; null for the screen.
    Widget* parentWidget() const;
    /// The nearest canvas on this object or above it; null when there is none.
    Canvas* canvas() const;

    /// A hit-test target (an image may switch it off; text never is one).
    virtual bool receivesTouches() const { return false; }
    /// Acts on the touches it captures (buttons, sliders, scroll bars, joysticks, touch buttons).
    virtual bool handlesTouches() const { return false; }
    /// The touch calls of a handler: down (inside its rectangle), each move, the up.
    virtual void touchDown(const Touch&) { }
    virtual void touchMove(const Touch&) { }
    virtual void touchUp(const Touch&) { }

    /// True once `awake` has run: field writes before it (a scene being built) notify nothing.
    bool isAwake() const { return awake_; }

    void awake() final;
    void onEnable() final;
    void onDisable() final;
    void onDestroy() final;

    static void reflect(TypeBuilder<Widget>& t);

protected:
    /// The lifecycle callbacks for the widgets themselves (the base keeps the UI system informed).
    virtual void widgetAwake() { }
    virtual void widgetEnabled() { }
    virtual void widgetDisabled() { }

private:
    friend class UiSystem;
    void markLayoutStale() const;
    void layOutIfStale() const;

    ScreenRect screenRect_;
    float screenScale_ = 0.0f;
    bool awake_ = false;
};

inline void Widget::reflect(TypeBuilder<Widget>& t)
{
    t.name("Widget").base<Behaviour>();
    t.field("anchorMin", &Widget::anchorMin);
    t.field("anchorMax", &Widget::anchorMax);
    t.field("pivot", &Widget::pivot);
    t.field("position", &Widget::position);
    t.field("rectSize", &Widget::rectSize);
}

extern template const TypeInfo& TypeRegistry::add<Widget>();

} // namespace fg
