// The reflection tables (TypeRegistry::add) of the component types of crashes, resets and rescues,
// compiled here once: each type's header declares its table extern, so no other file compiles it.
#include "hazards/AeroplaneCrash_Script.h"
#include "hazards/CargoRescue_Script.h"
#include "hazards/Crashlanding_Script.h"
#include "hazards/Direction_Changing.h"
#include "hazards/OnDestruction.h"
#include "hazards/OnLanding_Destry.h"
#include "hazards/PlaneResetZone.h"
#include "hazards/RescueTigger_Manager.h"
#include "hazards/RescueZone.h"
#include "hazards/Reset_Plane.h"
#include "hazards/Reset_PlaneLevel2.h"
#include "hazards/Reset_PlaneLevel3.h"
#include "hazards/Reset_PlaneOnAir.h"
#include "platform/reflect/TypeBuilder.h"

namespace fg {

template const TypeInfo& TypeRegistry::add<AeroplaneCrash_Script>();
template const TypeInfo& TypeRegistry::add<CargoRescue_Script>();
template const TypeInfo& TypeRegistry::add<Crashlanding_Script>();
template const TypeInfo& TypeRegistry::add<Direction_Changing>();
template const TypeInfo& TypeRegistry::add<OnDestruction>();
template const TypeInfo& TypeRegistry::add<OnLanding_Destry>();
template const TypeInfo& TypeRegistry::add<PlaneResetZone>();
template const TypeInfo& TypeRegistry::add<RescueTigger_Manager>();
template const TypeInfo& TypeRegistry::add<RescueZone>();
template const TypeInfo& TypeRegistry::add<Reset_Plane>();
template const TypeInfo& TypeRegistry::add<Reset_PlaneLevel2>();
template const TypeInfo& TypeRegistry::add<Reset_PlaneLevel3>();
template const TypeInfo& TypeRegistry::add<Reset_PlaneOnAir>();

} // namespace fg
