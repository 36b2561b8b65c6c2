#include "platform/ui/Button.h"

#include "platform/ui/Bindings.h"

namespace fg {

void Button::click()
{
    if (!interactable || !isActiveAndEnabled()) {
        return;
    }
    callBindings(onClick, *this, "onClick");
}

void Button::touchDown(const Touch&)
{
    if (interactable) {
        ++pressedTouches_;
    }
}

void Button::touchUp(const Touch& touch)
{
    if (pressedTouches_ == 0) {
        return; // went down while not interactable, or the button was switched off meanwhile
    }
    --pressedTouches_;
    if (touch.inside) {
        click();
    }
}

} // namespace fg
