#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Widget.h"

#include <string>

namespace fg {

/// An on-screen button that drives an axis: while a touch holds it, the axis moves towards `value`
/// by `responseSpeed` per second; once let go, an axis still on its side of 0 (same sign as
/// `value`) moves back to 0 by `returnSpeed` per second. Two of them with opposite values can
/// share one axis. It runs on real frame time, so it keeps working while the game is frozen.
class AxisTouchButton : public Widget {
public:
    std::string axis = "Horizontal";
    float value = 1.0f; ///< the axis value it drives towards, -1..1
    float responseSpeed = 3.0f; ///< axis units per second while held, >= 0
    float returnSpeed = 3.0f; ///< axis units per second back to 0 once let go, >= 0

    bool isHeld() const { return holds_ > 0; }

    bool receivesTouches() const override { return true; }
    bool handlesTouches() const override { return true; }
    void touchDown(const Touch&) override { ++holds_; }
    void touchUp(const Touch&) override { holds_ = holds_ > 0 ? holds_ - 1 : 0; }
    void update() override;

    static void reflect(TypeBuilder<AxisTouchButton>& t);

protected:
    void widgetDisabled() override;

private:
    int holds_ = 0;
};

inline void AxisTouchButton::reflect(TypeBuilder<AxisTouchButton>& t)
{
    t.name("AxisTouchButton").base<Widget>();
    t.field("axis", &AxisTouchButton::axis);
    t.field("value", &AxisTouchButton::value);
    t.field("responseSpeed", &AxisTouchButton::responseSpeed);
    t.field("returnSpeed", &AxisTouchButton::returnSpeed);
}

extern template const TypeInfo& TypeRegistry::add<AxisTouchButton>();

} // namespace fg
