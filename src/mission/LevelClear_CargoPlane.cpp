/*
 * Fixes the category under which the shared trigger records a clear.
 */
#include "mission/LevelClear_CargoPlane.h"

namespace fg {

LevelClear_CargoPlane::LevelClear_CargoPlane()
    : LevelClearTrigger(PlaneCategory::Cargo)
{
}

} // namespace fg
