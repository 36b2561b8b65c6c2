#pragma once

#include "ambient/WaypointWalker.h"

namespace fg {

/// A plane taxiing round a loop of waypoints on the navigation mesh, from the apron along the
/// taxiways and back. It sets off on its first frame, for waypoint `Destination_point`.
class SceneAirplane_AI : public WaypointWalker {
public:
    static void reflect(TypeBuilder<SceneAirplane_AI>& t);
};

inline void SceneAirplane_AI::reflect(TypeBuilder<SceneAirplane_AI>& t)
{
    t.name("SceneAirplane_AI").base<WaypointWalker>();
}

extern template const TypeInfo& TypeRegistry::add<SceneAirplane_AI>();

} // namespace fg
