/*
 * Sets the category whose missions the inherited goal logic may record.
 */
#include "mission/LevelClear_Script.h"

namespace fg {

LevelClear_Script::LevelClear_Script()
    : LevelClearTrigger(PlaneCategory::Small)
{
}

} // namespace fg
