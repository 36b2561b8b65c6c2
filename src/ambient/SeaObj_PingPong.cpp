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
    float r = std::fmod(t, period);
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
