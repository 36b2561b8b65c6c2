/*
 * Writes the engine's time scale, from the field or from a percentage.
 */
#include "platform/events/TimeScaleControl.h"

#include "platform/core/Engine.h"

namespace fg {

void TimeScaleControl::apply()
{
    engine().time().setTimeScale(scale);
}

void TimeScaleControl::setPercent(int percent)
{
    // Dividing as float keeps fractions: 50 gives 0.5.
    engine().time().setTimeScale(static_cast<float>(percent) / 100.0f);
}

} // namespace fg
