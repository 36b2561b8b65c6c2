/*
 * Sets one animator boolean on all wheels, by itself when high or through the two operations.
 */
#include "aircraft/Airplane_landingWheels.h"

namespace fg {

void Airplane_landingWheels::update()
{
    // At or above the threshold this runs each frame, so `WheelMoveDown` is overridden at the next
    // update.
    if (const AeroplaneController* plane = Aeroplane_manager.get();
        plane && plane->Altitude_int >= kRaiseReadout) {
        WheelMoveUp();
    }
}

void Airplane_landingWheels::WheelMoveUp()
{
    setMoveUp(true);
}

void Airplane_landingWheels::WheelMoveDown()
{
    setMoveUp(false);
}

void Airplane_landingWheels::setMoveUp(bool up)
{
    for (const ComponentRef<Animator>& ref : WheelMovingUp) {
        if (Animator* anim = ref.get()) {
            anim->setBool("MoveUp", up);
        }
    }
}

} // namespace fg
