// The reflection tables (TypeRegistry::add) of the component types of the pilot on foot and the tutorials,
// compiled here once: each type's header declares its table extern, so no other file compiles it.
#include "pilot/Entering_Plane.h"
#include "pilot/PilotController.h"
#include "pilot/PilotWalkCycle.h"
#include "pilot/Position_OnStart.h"
#include "pilot/Reset_PlayerPos.h"
#include "pilot/Set_OffPanelDrivePanel.h"
#include "pilot/SkipTutorials.h"
#include "pilot/Slider_OffScript.h"
#include "pilot/TextDisapper.h"
#include "pilot/TouchActive_Script.h"
#include "pilot/Tutorial_Script.h"
#include "pilot/Tutorial_ScriptNew.h"
#include "pilot/Unblock_btns.h"
#include "platform/reflect/TypeBuilder.h"

namespace fg {

template const TypeInfo& TypeRegistry::add<Entering_Plane>();
template const TypeInfo& TypeRegistry::add<PilotController>();
template const TypeInfo& TypeRegistry::add<PilotWalkCycle>();
template const TypeInfo& TypeRegistry::add<Position_OnStart>();
template const TypeInfo& TypeRegistry::add<Reset_PlayerPos>();
template const TypeInfo& TypeRegistry::add<Set_OffPanelDrivePanel>();
template const TypeInfo& TypeRegistry::add<SkipTutorials>();
template const TypeInfo& TypeRegistry::add<Slider_OffScript>();
template const TypeInfo& TypeRegistry::add<TextDisapper>();
template const TypeInfo& TypeRegistry::add<TouchActive_Script>();
template const TypeInfo& TypeRegistry::add<Tutorial_Script>();
template const TypeInfo& TypeRegistry::add<Tutorial_ScriptNew>();
template const TypeInfo& TypeRegistry::add<Unblock_btns>();

} // namespace fg
