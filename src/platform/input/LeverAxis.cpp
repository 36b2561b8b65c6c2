/*
 * Subscribes to the Scrollbar on the same object while enabled and passes its changes on to an
 * axis.
 */
#include "platform/input/LeverAxis.h"

#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Scrollbar.h"

namespace fg {

void LeverAxis::onEnable()
{
    Scrollbar* bar = object().getComponent<Scrollbar>();
    if (!bar) {
        return; // nothing to follow: the lever stays silent
    }
    bar_ = bar;
    subscription_ = bar->subscribe([this](float v) { write(v); });
}

void LeverAxis::onDisable()
{
    if (Scrollbar* bar = bar_.get()) {
        // The callback captures `this`, so it has to go before the component does.
        bar->unsubscribe(subscription_);
    }
    bar_ = {};
    subscription_ = 0;
}

void LeverAxis::write(float barValue)
{
    if (VirtualInput* input = engine().service<VirtualInput>()) {
        // 0 gives -1, 0.5 gives 0, 1 gives +1.
        input->setAxis(axis, 2.0f * barValue - 1.0f);
    }
}

} // namespace fg
