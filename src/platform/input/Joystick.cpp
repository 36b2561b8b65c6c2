/*
 * Turns one followed touch into two axis values and a knob offset. `touchId_` is the whole drag
 * state: touchDown sets it, touchMove and touchUp compare against it, and release clears it.
 */
#include "platform/input/Joystick.h"

#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"

#include <algorithm>

namespace fg {

Widget* Joystick::knobWidget() const
{
    SceneObject* k = knob.get();
    return k ? k->getComponent<Widget>() : nullptr;
}

void Joystick::touchDown(const Touch& touch)
{
    if (isDragging()) {
        return;
    }
    touchId_ = touch.id;
    if (Widget* k = knobWidget()) {
        // Taken before dragTo moves the knob, since release puts it back here.
        knobHome_ = k->position;
    }
    dragTo(touch.position);
}

void Joystick::touchMove(const Touch& touch)
{
    if (touch.id == touchId_) {
        dragTo(touch.position);
    }
}

void Joystick::touchUp(const Touch& touch)
{
    if (touch.id == touchId_) {
        release();
    }
}

void Joystick::dragTo(glm::vec2 screenPoint)
{
    // Written as a negation so that a NaN range also ends here, before the division.
    if (!(range > 0.0f)) {
        write(0.0f, 0.0f);
        return;
    }
    const float scale = screenScale() > 0.0f ? screenScale() : 1.0f;
    glm::vec2 offset = (screenPoint - screenRect().center()) / scale; // reference pixels, y down
    offset = glm::clamp(offset, glm::vec2(-range), glm::vec2(range));
    if (Widget* k = knobWidget()) {
        k->position = knobHome_ + offset;
    }
    // With range 50, an offset of (25, -50) writes 0.5 and +1, as screen y runs down.
    write(offset.x / range, -offset.y / range);
}

void Joystick::release()
{
    // Without a drag `knobHome_` may never have been captured, so the knob must not be moved.
    if (!isDragging()) {
        return;
    }
    touchId_ = -1;
    if (Widget* k = knobWidget()) {
        k->position = knobHome_;
    }
    write(0.0f, 0.0f);
}

void Joystick::write(float horizontal, float vertical)
{
    if (VirtualInput* input = engine().service<VirtualInput>()) {
        input->setAxis(horizontalAxis, horizontal);
        input->setAxis(verticalAxis, vertical);
    }
}

} // namespace fg
