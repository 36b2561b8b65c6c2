/*
 * Supplies the base trigger with the category its progress goes to.
 */
#include "mission/LevelClear_PassengerPlane.h"

namespace fg {

LevelClear_PassengerPlane::LevelClear_PassengerPlane()
    : LevelClearTrigger(PlaneCategory::Passenger)
{
}

} // namespace fg
