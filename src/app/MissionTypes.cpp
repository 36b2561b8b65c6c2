// The reflection tables (TypeRegistry::add) of the component types of the mission: controller, clock,
// checkpoints, stars and level-clear screens, compiled here once: each type's header declares its table
// extern, so no other file compiles it.
#include "mission/Arrow_movement.h"
#include "mission/Check_Point.h"
#include "mission/Distanace_calculation.h"
#include "mission/GameControllerScript.h"
#include "mission/HudSettings.h"
#include "mission/LevelClearTrigger.h"
#include "mission/LevelClear_CargoPlane.h"
#include "mission/LevelClear_PassengerPlane.h"
#include "mission/LevelClear_Script.h"
#include "mission/MinimapFakeImg.h"
#include "mission/Restart_LevelPlane.h"
#include "mission/Star_TriggerScript.h"
#include "mission/TimerScript.h"
#include "platform/reflect/TypeBuilder.h"

namespace fg {

template const TypeInfo& TypeRegistry::add<Arrow_movement>();
template const TypeInfo& TypeRegistry::add<Check_Point>();
template const TypeInfo& TypeRegistry::add<Distanace_calculation>();
template const TypeInfo& TypeRegistry::add<GameControllerScript>();
template const TypeInfo& TypeRegistry::add<HudSettings>();
template const TypeInfo& TypeRegistry::add<LevelClear_CargoPlane>();
template const TypeInfo& TypeRegistry::add<LevelClear_PassengerPlane>();
template const TypeInfo& TypeRegistry::add<LevelClear_Script>();
template const TypeInfo& TypeRegistry::add<LevelClearTrigger>();
template const TypeInfo& TypeRegistry::add<MinimapFakeImg>();
template const TypeInfo& TypeRegistry::add<Restart_LevelPlane>();
template const TypeInfo& TypeRegistry::add<Star_TriggerScript>();
template const TypeInfo& TypeRegistry::add<TimerScript>();

} // namespace fg
