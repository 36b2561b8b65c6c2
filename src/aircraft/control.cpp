/*
 * Polls two digit keys each frame and turns a press into an animator trigger.
 */
#include "aircraft/control.h"

#include "platform/core/Engine.h"
#include "platform/device/Device.h"

namespace fg {

void control::start()
{
    anim = object().getComponent<Animator>();
}

void control::update()
{
    const Device* device = engine().service<Device>();
    Animator* animator = anim.get();
    if (!device || !animator) {
        return;
    }
    if (device->digitKeyDown(1)) {
        animator->setTrigger("open");
    }
    // Not an else branch: both keys going down in one frame fire both triggers.
    if (device->digitKeyDown(2)) {
        animator->setTrigger("close");
    }
}

} // namespace fg
