#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/Value.h"
#include "platform/ui/Widget.h"

namespace fg {

/// A tap target: a touch that went down on it and comes up inside its rectangle clicks it. A
/// button that is not interactable still takes the touches it is hit by (nothing behind it gets
/// them) but does nothing. Draw it with an image on its object or below it.
class Button : public Widget {
public:
    bool interactable = true;
    BindingList onClick; ///< called in order on each click

    /// A tap: runs `onClick` when the button is interactable and active and enabled; else nothing.
    void click();
    /// True while a touch that went down on it is held.
    bool isPressed() const { return pressedTouches_ > 0; }

    bool receivesTouches() const override { return true; }
    bool handlesTouches() const override { return true; }
    void touchDown(const Touch& touch) override;
    void touchUp(const Touch& touch) override;

    static void reflect(TypeBuilder<Button>& t);

protected:
    void widgetDisabled() override { pressedTouches_ = 0; }

private:
    int pressedTouches_ = 0;
};

inline void Button::reflect(TypeBuilder<Button>& t)
{
    t.name("Button").base<Widget>();
    t.field("interactable", &Button::interactable);
    t.field("onClick", &Button::onClick);
    t.op("click", &Button::click);
}

extern template const TypeInfo& TypeRegistry::add<Button>();

} // namespace fg
