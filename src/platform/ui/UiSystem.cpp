/*
 * Turns the live canvases into one flat list of laid-out widgets and uses that list for drawing
 * and for finding what a touch hits. refresh rebuilds it from the sorted canvases through collect;
 * other code sets stale_, and the next reader pays for the rebuild. Touches queued between frames
 * are handled in beginFrame, where a down binds the touch id to a widget in held_ and the later
 * moves and up follow that entry instead of a new hit test.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace fg {

UiSystem::UiSystem(Engine& engine)
    : engine_(engine)
{
    items_.reserve(64);
    held_.reserve(16);
}

void UiSystem::setScreenSize(float width, float height)
{
    // Zero, negative, NaN and infinite sizes are ignored and the last good size stays in use.
    if (width > 0.0f && height > 0.0f && std::isfinite(width) && std::isfinite(height)) {
        screen_ = { width, height };
        stale_ = true;
    }
}

void UiSystem::addCanvas(Canvas& canvas)
{
    // The first scan in refresh can find a canvas that has also announced itself; a second entry
    // would lay out and list its widgets twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.push_back(&canvas);
    }
    stale_ = true;
}

void UiSystem::removeCanvas(Canvas& canvas)
{
    std::erase(canvases_, &canvas);
    stale_ = true;
}

// ---------------------------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------------------------

void UiSystem::refresh()
{
    if (needsScan_) {
        needsScan_ = false;
        for (Component* c : engine_.world().findAll(typeOf<Canvas>())) {
            addCanvas(static_cast<Canvas&>(*c));
        }
    }
    // Cleared only after the scan, because addCanvas sets it again.
    stale_ = false;
    items_.clear();
    sorted_.assign(canvases_.begin(), canvases_.end());
    std::sort(sorted_.begin(), sorted_.end(), [](const Canvas* a, const Canvas* b) {
        // The serial breaks ties, so canvases of equal order keep the same order from one rebuild
        // to the next.
        return a->order != b->order ? a->order < b->order : a->serial() < b->serial();
    });
    const ScreenRect screen { { 0.0f, 0.0f }, screen_ };
    for (Canvas* canvas : sorted_) {
        collect(canvas->object(), screen, *canvas, canvas->scaleFor(screen_.x, screen_.y), true);
    }
}

// Appends the widgets of one object and then those of its active children, depth first. root is
// true only for the canvas's own object, whose Canvas component must not end the walk as a nested
// one does.
void UiSystem::collect(
    SceneObject& object, const ScreenRect& parentRect, Canvas& canvas, float scale, bool root)
{
    const std::size_t first = items_.size();
    for (const auto& c : object.components()) {
        const Kind kind = kindOf(*c);
        if (!root && kind == Kind::Canvas) {
            // Widgets of this object listed before its Canvas component was reached are dropped
            // again; the nested canvas adds them in its own pass.
            items_.resize(first); // a canvas of its own lays out this subtree
            return;
        }
        if (kind == Kind::Widget) {
            auto* w = static_cast<Widget*>(c.get());
            const ScreenRect rect = w->layoutIn(parentRect, scale);
            w->screenRect_ = rect;
            w->screenScale_ = scale;
            items_.push_back({ w, &canvas, rect, scale });
        }
    }
    // Children are laid out in the rectangle of the object's first widget, or in the inherited one
    // when it has none. This is a copy, since the recursion grows items_ and could move the
    // element.
    const ScreenRect childParent = items_.size() > first ? items_[first].rect : parentRect;
    for (Transform* child : object.transform().children()) {
        if (child->object().activeInHierarchy()) {
            collect(child->object(), childParent, canvas, scale, false);
        }
    }
}

UiSystem::Kind UiSystem::kindOf(const Component& c)
{
    // By type id rather than dynamic_cast: the layout pass asks this of every UI component twice a frame.
    const std::uint32_t id = c.type().id;
    // The table is indexed by type id and grows on demand: an id of 70 makes it 71 entries long,
    // the new ones Unknown until first asked about.
    if (id >= kinds_.size()) {
        kinds_.resize(id + 1, Kind::Unknown);
    }
    Kind& kind = kinds_[id];
    if (kind == Kind::Unknown) {
        kind = c.type().isA(typeOf<Widget>()) ? Kind::Widget
            : c.type().isA(typeOf<Canvas>())  ? Kind::Canvas
                                              : Kind::Other;
    }
    return kind;
}

void UiSystem::refreshIfStale()
{
    if (stale_) {
        refresh();
    }
}

const std::vector<UiSystem::Item>& UiSystem::drawList()
{
    refreshIfStale();
    return items_;
}

// ---------------------------------------------------------------------------------------------
// Hit testing and touches
// ---------------------------------------------------------------------------------------------

Widget* UiSystem::hitTest(glm::vec2 point)
{
    refreshIfStale();
    // Counts down with the test before the decrement, so the unsigned index ends at 0 and an empty
    // list is never read.
    for (std::size_t i = items_.size(); i-- > 0;) {
        const Item& item = items_[i];
        // The list also holds widgets that are disabled, or were deactivated after the layout, so
        // their state is checked at the time of the hit.
        if (item.rect.contains(point) && item.widget->receivesTouches()
            && item.widget->isActiveAndEnabled()) {
            return item.widget;
        }
    }
    return nullptr;
}

Widget* UiSystem::handlerAt(glm::vec2 point)
{
    Widget* hit = hitTest(point);
    if (!hit || hit->handlesTouches()) {
        return hit;
    }
    // The hit widget does not act on touches itself, so the search climbs from its object through
    // the parents. Widgets behind it are not tried, even when nothing is found.
    for (SceneObject* o = &hit->object(); o; o = o->parent()) {
        bool atCanvas = false;
        for (const auto& c : o->components()) {
            if (auto* w = dynamic_cast<Widget*>(c.get());
                w && w->handlesTouches() && w->isActiveAndEnabled()) {
                return w;
            }
            // Only noted here and acted on after the loop, so a handler on the canvas's own object
            // still counts, whatever the component order.
            atCanvas = atCanvas || dynamic_cast<const Canvas*>(c.get()) != nullptr;
        }
        if (atCanvas) {
            break;
        }
    }
    return nullptr;
}

// Finds the widget holding touch id, or null if it has been destroyed or is no longer active and
// enabled. With release the entry goes even then, so a dead widget does not keep the id occupied.
Widget* UiSystem::liveHeld(int id, bool release)
{
    for (auto it = held_.begin(); it != held_.end(); ++it) {
        if (it->id == id) {
            auto* w = static_cast<Widget*>(it->widget.get());
            if (release) {
                held_.erase(it);
            }
            return w && w->isActiveAndEnabled() ? w : nullptr;
        }
    }
    return nullptr;
}

void UiSystem::processTouch(const TouchEvent& event)
{
    refreshIfStale();
    switch (event.phase) {
    case TouchPhase::Down: {
        if (Widget* old = liveHeld(event.id, true)) {
            old->touchUp({ event.id, event.position, false });
        }
        Widget* handler = handlerAt(event.position);
        if (!handler) {
            return;
        }
        // Recorded before the call, so a cancelTouches made from inside touchDown ends this touch
        // too.
        held_.push_back({ event.id, AnyComponentRef(handler) });
        handler->touchDown({ event.id, event.position, handler->screenRect().contains(event.position) });
        break;
    }
    case TouchPhase::Move:
        if (Widget* w = liveHeld(event.id, false)) {
            w->touchMove({ event.id, event.position, w->screenRect().contains(event.position) });
        }
        break;
    case TouchPhase::Up:
        // The entry is removed before touchUp runs, so a handler that cancels all touches does not
        // get a second up.
        if (Widget* w = liveHeld(event.id, true)) {
            w->touchUp({ event.id, event.position, w->screenRect().contains(event.position) });
        }
        break;
    }
}

void UiSystem::queueTouch(const TouchEvent& event)
{
    queued_.push_back(event);
}

void UiSystem::cancelTouches()
{
    while (!held_.empty()) {
        // Copied and popped before the call, because touchUp may itself change held_; the loop
        // looks at the vector afresh each time.
        const Held h = held_.back();
        held_.pop_back();
        auto* w = static_cast<Widget*>(h.widget.get());
        if (w && w->isActiveAndEnabled()) {
            // No pointer event lies behind this up, so the widget's centre stands in for the
            // position and inside is false.
            w->touchUp({ h.id, w->screenRect().center(), false });
        }
    }
}

bool UiSystem::press(Button& button)
{
    // Does no hit test, so a button covered by another widget can still be pressed this way.
    if (!button.interactable || !button.isActiveAndEnabled()) {
        return false;
    }
    button.click();
    return true;
}

bool UiSystem::scrollTo(Widget& widget, float value)
{
    if (!widget.isActiveAndEnabled()) {
        return false;
    }
    if (auto* slider = dynamic_cast<Slider*>(&widget); slider && slider->interactable) {
        slider->setValue(value);
        return true;
    }
    if (auto* bar = dynamic_cast<Scrollbar*>(&widget); bar && bar->interactable) {
        bar->setValue(value);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Frame hooks
// ---------------------------------------------------------------------------------------------

void UiSystem::beginFrame()
{
    // Swapped out first: a handler may queue touches of its own, which wait for the next frame.
    processing_.swap(queued_);
    // The touches need this frame's layout.
    if (!processing_.empty()) {
        // Rebuilds even if the list is not marked stale, unlike the refreshIfStale in
        // processTouch.
        refresh();
    }
    for (const TouchEvent& e : processing_) {
        processTouch(e);
    }
    // Must be empty before the next swap, or these events would land in queued_ and be handled
    // again.
    processing_.clear();
}

void UiSystem::endFrame()
{
    // Drawing, hit tests and rectangles lay it out again when they next look.
    stale_ = true;
}

void UiSystem::sceneUnloading()
{
    // Comes first, while the held widgets can still be reached and told; items_ is then emptied
    // because it holds plain pointers into the scene.
    cancelTouches();
    items_.clear();
    stale_ = true;
}

void UiSystem::sceneLoaded()
{
    stale_ = true;
}

} // namespace fg
