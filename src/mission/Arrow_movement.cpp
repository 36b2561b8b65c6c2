/*
 * Computes the position from the clock alone, so no error builds up between frames.
 */
#include "mission/Arrow_movement.h"

#include "platform/core/Engine.h"
#include "platform/scene/Transform.h"

#include <glm/common.hpp>

#include <cmath>

namespace fg {

float Arrow_movement::pingPong(double x)
{
    // Folds x into one period: 3.25 gives phase 1.25, which returns 0.75.
    const double phase = std::fmod(std::abs(x), 2.0);
    return static_cast<float>(phase <= 1.0 ? phase : 2.0 - phase);
}

void Arrow_movement::lateUpdate()
{
    const float p = pingPong(engine().time().time() * static_cast<double>(speed));
    transform().setPosition(glm::mix(var1, var2, p));
}

} // namespace fg
