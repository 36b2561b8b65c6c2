// The reflection tables (TypeRegistry::add) of the component types of the ambient world: rotating props,
// scrolling textures, walkers, deer and other traffic, compiled here once: each type's header declares its
// table extern, so no other file compiles it.
#include "ambient/AnimateTexturesByTovik.h"
#include "ambient/Deer_LocomotionScript.h"
#include "ambient/Fan_rotation.h"
#include "ambient/Moving_airplane.h"
#include "ambient/Rotor_Rotation.h"
#include "ambient/SceneAirplane_AI.h"
#include "ambient/SeaObj_PingPong.h"
#include "ambient/SelfDestroyScript.h"
#include "ambient/Torus_rotate.h"
#include "ambient/WaypointWalker.h"
#include "ambient/WingRotate.h"
#include "ambient/cessnaFlying.h"
#include "ambient/scrollUv.h"
#include "platform/reflect/TypeBuilder.h"

namespace fg {

template const TypeInfo& TypeRegistry::add<AnimateTexturesByTovik>();
template const TypeInfo& TypeRegistry::add<cessnaFlying>();
template const TypeInfo& TypeRegistry::add<Deer_LocomotionScript>();
template const TypeInfo& TypeRegistry::add<Fan_rotation>();
template const TypeInfo& TypeRegistry::add<Moving_airplane>();
template const TypeInfo& TypeRegistry::add<Rotor_Rotation>();
template const TypeInfo& TypeRegistry::add<SceneAirplane_AI>();
template const TypeInfo& TypeRegistry::add<scrollUv>();
template const TypeInfo& TypeRegistry::add<SeaObj_PingPong>();
template const TypeInfo& TypeRegistry::add<SelfDestroyScript>();
template const TypeInfo& TypeRegistry::add<Torus_rotate>();
template const TypeInfo& TypeRegistry::add<WaypointWalker>();
template const TypeInfo& TypeRegistry::add<WingRotate>();

} // namespace fg
