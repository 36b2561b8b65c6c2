// The reflection tables (TypeRegistry::add) of the component types of the aircraft: flight, controls, gears,
// brakes and the cockpit's buttons, compiled here once: each type's header declares its table extern, so no
// other file compiles it.
#include "aircraft/AeroplaneAudio.h"
#include "aircraft/AeroplaneController.h"
#include "aircraft/AeroplanePropellerAnimator.h"
#include "aircraft/AeroplaneUserControl4Axis.h"
#include "aircraft/AirPlaneManger_Script.h"
#include "aircraft/Airliner777.h"
#include "aircraft/Airliner_gearscript.h"
#include "aircraft/Airplane_landingWheels.h"
#include "aircraft/Airplane_landingwheelsPasssenger.h"
#include "aircraft/Airplane_tyreSoundSkid.h"
#include "aircraft/Brake_Plane.h"
#include "aircraft/Cameras_Planes.h"
#include "aircraft/Changing_Controls.h"
#include "aircraft/Contror_MangerForPlane.h"
#include "aircraft/Increasing_Mass.h"
#include "aircraft/LandingTrottle_Trig.h"
#include "aircraft/SetActive_Button.h"
#include "aircraft/SpeedBtn_Active.h"
#include "aircraft/SpeedTrig_InAir.h"
#include "aircraft/Speed_Changing.h"
#include "aircraft/Stoping_Plane.h"
#include "aircraft/Throttle_Interact.h"
#include "aircraft/TiltCalibration.h"
#include "aircraft/cameraFire_manger.h"
#include "aircraft/control.h"
#include "aircraft/piper_Gears.h"
#include "platform/reflect/TypeBuilder.h"

namespace fg {

// Explicit instantiation definitions that make the compiler emit the body of TypeRegistry::add for
// the listed component classes, so that calls elsewhere have something to link to. Nothing is
// registered when these lines are compiled: a type enters a registry only when its add function is
// called. A new component type needs both halves, the extern declaration in its header and a
// definition here; with the declaration alone, a call to its add fails at link time. The class has
// to be complete at this point, so its header must be among the includes.
template const TypeInfo& TypeRegistry::add<AeroplaneAudio>();
template const TypeInfo& TypeRegistry::add<AeroplaneController>();
template const TypeInfo& TypeRegistry::add<AeroplanePropellerAnimator>();
template const TypeInfo& TypeRegistry::add<AeroplaneUserControl4Axis>();
template const TypeInfo& TypeRegistry::add<Airliner777>();
template const TypeInfo& TypeRegistry::add<Airliner_gearscript>();
template const TypeInfo& TypeRegistry::add<Airplane_landingWheels>();
template const TypeInfo& TypeRegistry::add<Airplane_landingwheelsPasssenger>();
template const TypeInfo& TypeRegistry::add<Airplane_tyreSoundSkid>();
// The list is sorted by name without regard to case, with the underscore before letters, which is
// why this entry follows Airplane_tyreSoundSkid. The order has no effect on the program, but it
// makes a missing or doubled entry easy to spot; a second definition of the same instantiation is
// an error in C++.
template const TypeInfo& TypeRegistry::add<AirPlaneManger_Script>();
template const TypeInfo& TypeRegistry::add<Brake_Plane>();
template const TypeInfo& TypeRegistry::add<cameraFire_manger>();
template const TypeInfo& TypeRegistry::add<Cameras_Planes>();
template const TypeInfo& TypeRegistry::add<Changing_Controls>();
template const TypeInfo& TypeRegistry::add<control>();
template const TypeInfo& TypeRegistry::add<Contror_MangerForPlane>();
template const TypeInfo& TypeRegistry::add<Increasing_Mass>();
template const TypeInfo& TypeRegistry::add<LandingTrottle_Trig>();
template const TypeInfo& TypeRegistry::add<piper_Gears>();
template const TypeInfo& TypeRegistry::add<SetActive_Button>();
template const TypeInfo& TypeRegistry::add<Speed_Changing>();
template const TypeInfo& TypeRegistry::add<SpeedBtn_Active>();
template const TypeInfo& TypeRegistry::add<SpeedTrig_InAir>();
template const TypeInfo& TypeRegistry::add<Stoping_Plane>();
template const TypeInfo& TypeRegistry::add<Throttle_Interact>();
template const TypeInfo& TypeRegistry::add<TiltCalibration>();

} // namespace fg
