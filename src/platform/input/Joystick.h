#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Widget.h"

#include <string>

namespace fg {

/// An on-screen stick. A touch that goes down on it is followed until it comes up: its offset
/// from the centre of the joystick's rectangle, each axis clamped to `range`, moves the knob widget
/// by as much and writes `horizontalAxis` (right +1) and `verticalAxis` (up +1) as offset / range.
/// On release (or when switched off) both axes go back to 0 and the knob to where it was.
/// One touch at a time steers it; others on it are ignored.
class Joystick : public Widget {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    ObjectRef knob; ///< an object with a widget, moved with the drag; may be empty
    float range = 50.0f; ///< reference pixels of travel for a full deflection, > 0

    bool isDragging() const { return touchId_ >= 0; }

    bool receivesTouches() const override { return true; }
    bool handlesTouches() const override { return true; }
    void touchDown(const Touch& touch) override;
    void touchMove(const Touch& touch) override;
    void touchUp(const Touch& touch) override;

    static void reflect(TypeBuilder<Joystick>& t);

protected:
    void widgetDisabled() override { release(); }

private:
    void dragTo(glm::vec2 screenPoint);
    void release();
    void write(float horizontal, float vertical);
    Widget* knobWidget() const;

    int touchId_ = -1;
    glm::vec2 knobHome_ { 0.0f };
};

inline void Joystick::reflect(TypeBuilder<Joystick>& t)
{
    t.name("Joystick").base<Widget>();
    t.field("horizontalAxis", &Joystick::horizontalAxis);
    t.field("verticalAxis", &Joystick::verticalAxis);
    t.field("knob", &Joystick::knob);
    t.field("range", &Joystick::range);
}

extern template const TypeInfo& TypeRegistry::add<Joystick>();

} // namespace fg
