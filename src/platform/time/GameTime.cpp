/*
 * A rejected value leaves the previous setting in force, silently.
 */
#include "platform/time/GameTime.h"

#include <cmath>

namespace fg {

void GameTime::setTimeScale(float scale)
{
    if (std::isfinite(scale) && scale >= 0.0f) {
        timeScale_ = scale;
    }
}

void GameTime::setFixedDeltaTime(float seconds)
{
    // Zero, a valid scale, is refused here: stepFraction would stay 0.
    if (std::isfinite(seconds) && seconds > 0.0f) {
        fixedStep_ = seconds;
    }
}

} // namespace fg
