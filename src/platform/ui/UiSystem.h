#pragma once

#include "platform/core/EngineService.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/Touch.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace fg {

class Engine;
class Canvas;
class Widget;
class Button;
class Component;

/// Lays out the widgets of the live canvases, keeps them in draw order and routes touches to them.
///
/// Draw order: canvases by `order` (then by creation), and within a canvas the hierarchy depth
/// first, parents before children, siblings and the components of an object in order. Later is on
/// top, so hit tests walk the list backwards: the first widget that receives touches, is active
/// and enabled and holds the point wins. A canvas below another canvas's object starts a layer of
/// its own; a widget under no live canvas is neither drawn nor touched.
///
/// The window layer calls `setScreenSize` and `queueTouch` (or `processTouch` between frames) and
/// draws `drawList()` after each frame. Queued touches are handled in the next frame's input
/// phase. The layout goes stale at each frame's end and whenever a widget or canvas comes or goes,
/// and is redone when next looked at (the touches of a frame, the draw list, a widget's rectangle),
/// so rectangles follow field changes by the next frame and a frame that nobody looks at (headless)
/// lays out nothing.
class UiSystem : public EngineService {
public:
    /// One widget in draw order with its laid-out rectangle.
    struct Item {
        Widget* widget = nullptr;
        Canvas* canvas = nullptr;
        ScreenRect rect; ///< screen pixels
        float scale = 1.0f; ///< screen pixels per reference pixel
    };

    explicit UiSystem(Engine& engine);

    /// The screen (or window) size in pixels, each > 0; 1280 x 720 until set.
    void setScreenSize(float width, float height);
    glm::vec2 screenSize() const { return screen_; }

    /// A pointer event for the next frame's input phase.
    void queueTouch(const TouchEvent& event);
    /// Handles a pointer event now. A down goes to the widget `handlerAt` its position, which
    /// then gets that touch id's moves and up; a down with an id that is still held ends the
    /// old touch first.
    void processTouch(const TouchEvent& event);
    /// Ends every held touch (the window lost focus, a scene changes): an up outside each widget.
    void cancelTouches();

    /// The topmost live widget that receives touches at `point` (screen pixels), or null.
    Widget* hitTest(glm::vec2 point);
    /// The widget that would act on a touch at `point`: the hit widget when it handles touches,
    /// else the nearest live handler on its object or above it (up to its canvas); null when the
    /// touch is swallowed or hits nothing.
    Widget* handlerAt(glm::vec2 point);

    /// Every widget of the live canvases in draw order, laid out (brought up to date first).
    const std::vector<Item>& drawList();
    /// Redoes the list and the layout now.
    void refresh();
    /// The list or the layout may be out of date; the next look at them redoes them.
    void markStale() { stale_ = true; }
    /// Redoes the list and the layout when they may be out of date.
    void refreshIfStale();

    /// A tap on `button` as a scenario gives it: its bindings run when it is interactable and
    /// active and enabled (false when ignored).
    static bool press(Button& button);
    /// Drags a slider or scroll bar to `value` (false when ignored: not one, not live, not interactable).
    static bool scrollTo(Widget& widget, float value);

    /// Canvases announce themselves while they are live.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

    void beginFrame() override;
    void endFrame() override;
    void sceneUnloading() override;
    void sceneLoaded() override;

private:
    struct Held {
        int id = 0;
        AnyComponentRef widget;
    };

    enum class Kind : std::uint8_t { Unknown, Widget, Canvas, Other };
    Kind kindOf(const Component& c);
    void collect(SceneObject& object, const ScreenRect& parentRect, Canvas& canvas, float scale, bool root);
    Widget* liveHeld(int id, bool release);

    Engine& engine_;
    glm::vec2 screen_ { 1280.0f, 720.0f };
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> sorted_;
    std::vector<Item> items_;
    std::vector<TouchEvent> queued_;
    std::vector<TouchEvent> processing_;
    std::vector<Held> held_;
    std::vector<Kind> kinds_; ///< by component type id
    bool stale_ = true;
    bool needsScan_ = true; ///< canvases made before the service was added have not announced themselves
};

} // namespace fg
