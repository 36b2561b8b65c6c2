#include "platform/input/TiltInput.h"

#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"

#include <algorithm>

namespace fg {

void TiltInput::update()
{
    if (VirtualInput* input = engine().service<VirtualInput>()) {
        // A zero or negative angle would divide by nothing: treat it as the smallest tilt.
        const float full = std::max(fullTiltAngle, 1e-3f);
        input->setAxis(axis, std::clamp(input->deviceTilt() / full, -1.0f, 1.0f));
    }
}

void TiltInput::onDisable()
{
    if (VirtualInput* input = engine().service<VirtualInput>()) {
        input->setAxis(axis, 0.0f);
    }
}

} // namespace fg
