#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/Value.h"
#include "platform/ui/SlideDirection.h"
#include "platform/ui/ValueChanged.h"
#include "platform/ui/Widget.h"

namespace fg {

/// A value between `min` and `max` that a drag sets from the pointer's place along the rectangle.
///
/// `onValueChanged` (and the C++ listeners) hear every real change, whoever makes it: a drag, code,
/// a scenario; setting the value it already has tells nothing. Field writes before the widget is
/// awake (a scene being built) are stored in any order and tell nothing; the value is read clamped.
class Slider : public Widget {
public:
    bool interactable = true;
    bool wholeNumbers = false; ///< the value is rounded to an integer
    SlideDirection direction = SlideDirection::LeftToRight;
    BindingList onValueChanged;

    /// Clamped between min and max (either order), rounded when `wholeNumbers`.
    float value() const { return constrain(value_); }
    /// Sets the value (clamped); notifies when it changed. NaN is ignored.
    void setValue(float value);
    float min() const { return min_; }
    float max() const { return max_; }
    /// Moving a bound re-clamps the value, which notifies when that changes it.
    void setMin(float min);
    void setMax(float max);

    /// C++ listeners of the value (see ValueChanged); they hear the new value.
    int subscribe(ValueChanged::Listener listener) { return changed_.subscribe(std::move(listener)); }
    void unsubscribe(int id) { changed_.unsubscribe(id); }

    bool receivesTouches() const override { return true; }
    bool handlesTouches() const override { return true; }
    void touchDown(const Touch& touch) override { dragTo(touch); }
    void touchMove(const Touch& touch) override { dragTo(touch); }

    static void reflect(TypeBuilder<Slider>& t);

protected:
    void widgetAwake() override { value_ = value(); }

private:
    float constrain(float v) const;
    void dragTo(const Touch& touch);
    /// Clamps the stored value and notifies when it differs from `before`.
    void settle(float before);
    void setValueField(float v);
    void setMinField(float v);
    void setMaxField(float v);

    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    ValueChanged changed_;
};

inline void Slider::reflect(TypeBuilder<Slider>& t)
{
    t.name("Slider").base<Widget>();
    t.property<float>("value", &Slider::value, &Slider::setValueField);
    t.property<float>("min", &Slider::min, &Slider::setMinField);
    t.property<float>("max", &Slider::max, &Slider::setMaxField);
    t.field("interactable", &Slider::interactable);
    t.field("wholeNumbers", &Slider::wholeNumbers);
    t.field("direction", &Slider::direction, { "leftToRight", "rightToLeft", "bottomToTop", "topToBottom" });
    t.field("onValueChanged", &Slider::onValueChanged);
}

extern template const TypeInfo& TypeRegistry::add<Slider>();

} // namespace fg
