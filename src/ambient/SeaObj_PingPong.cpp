#include "ambient/SeaObj_PingPong.h"

#include "platform/core/Engine.h"
#include "platform/scene/Transform.h"

#include <cmath>
#include <glm/common.hpp>

namespace fg {

float SeaObj_PingPong::pingPong(float t, float length)
{
    if (!(length > 0.0f) || !std::isfinite(t)) {
        return 0.0f;
    }
    const float period = 2.0f * length;
    int exponent = 0;
    // For a period that is a power of two of at least 1 (the usual length is 1) the remainder comes
    // exactly, and much faster, from the truncated quotient: t / period and its multiple are then
    // exact, and so is the difference, which fmod's exact result equals.
    float r = period >= 1.0f && std::frexp(period, &exponent) == 0.5f ? t - period * std::trunc(t / period)
                                                                      : std::fmod(t, period);
    if (r < 0.0f) {
        r += period;
    }
    return length - std::abs(r - length);
}

void SeaObj_PingPong::lateUpdate()
{
    const float p = pingPong(static_cast<float>(engine().time().time()) * speed, 1.0f);
    transform().setLocalPosition(glm::mix(var1, var2, p));
}

} // namespace fg
