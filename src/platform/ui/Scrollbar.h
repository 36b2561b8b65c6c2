#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/Value.h"
#include "platform/ui/SlideDirection.h"
#include "platform/ui/ValueChanged.h"
#include "platform/ui/Widget.h"

namespace fg {

/// A handle that slides along the rectangle; its value is 0-1 from the start edge to the end edge.
///
/// A touch on the handle drags it from where it was grabbed; a touch beside it puts the handle's
/// centre under the pointer, and the drag goes on from there. `onValueChanged` (and the C++
/// listeners) hear every real change, whoever makes it; writing the value it already has tells
/// nothing, nor do field writes before the widget is awake (a scene being built).
class Scrollbar : public Widget {
public:
    bool interactable = true;
    SlideDirection direction = SlideDirection::LeftToRight;
    BindingList onValueChanged;

    /// 0-1; every write is clamped (NaN is ignored).
    float value() const { return value_; }
    /// Sets the value (clamped); notifies when it changed.
    void setValue(float value);
    /// The handle's length as a part of the bar's length, 0-1 (clamped on write).
    float handleSize() const { return handleSize_; }
    void setHandleSize(float size);
    /// Where the handle is drawn, in screen pixels (from the last layout).
    ScreenRect handleRect() const;

    int subscribe(ValueChanged::Listener listener) { return changed_.subscribe(std::move(listener)); }
    void unsubscribe(int id) { changed_.unsubscribe(id); }

    bool receivesTouches() const override { return true; }
    bool handlesTouches() const override { return true; }
    void touchDown(const Touch& touch) override;
    void touchMove(const Touch& touch) override;

    static void reflect(TypeBuilder<Scrollbar>& t);

private:
    /// The value that puts the handle's centre at `fraction` of the bar (clamped).
    float valueForCentre(float fraction) const;
    void setValueField(float v);

    float value_ = 0.0f;
    float handleSize_ = 0.2f;
    float grabOffset_ = 0.0f; ///< pointer minus handle centre at the down, as a part of the bar
    ValueChanged changed_;
};

inline void Scrollbar::reflect(TypeBuilder<Scrollbar>& t)
{
    t.name("Scrollbar").base<Widget>();
    t.property<float>("value", &Scrollbar::value, &Scrollbar::setValueField);
    t.field("interactable", &Scrollbar::interactable);
    t.property<float>("handleSize", &Scrollbar::handleSize, &Scrollbar::setHandleSize);
    t.field(
        "direction", &Scrollbar::direction, { "leftToRight", "rightToLeft", "bottomToTop", "topToBottom" });
    t.field("onValueChanged", &Scrollbar::onValueChanged);
}

extern template const TypeInfo& TypeRegistry::add<Scrollbar>();

} // namespace fg
