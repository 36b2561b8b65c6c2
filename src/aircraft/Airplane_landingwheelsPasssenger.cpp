/*
 * Replaces the base update with two separate thresholds: at read-out 50 neither call runs, which
 * prevents flicker around one limit.
 */
#include "aircraft/Airplane_landingwheelsPasssenger.h"

namespace fg {

void Airplane_landingwheelsPasssenger::update()
{
    const AeroplaneController* plane = Aeroplane_manager.get();
    if (!plane) {
        return;
    }
    if (plane->Altitude_int >= kRaiseReadout) {
        WheelMoveUp();
    }
    if (plane->Altitude_int < kLowerReadout) {
        WheelMoveDown();
    }
}

} // namespace fg
