#pragma once

#include "ambient/WaypointWalker.h"

namespace fg {

/// A deer grazing its way round a loop of waypoints on the navigation mesh. It sets off for the
/// first waypoint as soon as it starts. A deer given no waypoints stands where it is, with one
/// warning naming it.
class Deer_LocomotionScript : public WaypointWalker {
public:
    void start() override;

    static void reflect(TypeBuilder<Deer_LocomotionScript>& t);
};

inline void Deer_LocomotionScript::reflect(TypeBuilder<Deer_LocomotionScript>& t)
{
    t.name("Deer_LocomotionScript").base<WaypointWalker>();
}

extern template const TypeInfo& TypeRegistry::add<Deer_LocomotionScript>();

} // namespace fg
