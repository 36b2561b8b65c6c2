#pragma once

#include "platform/nav/NavAgent.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <glm/vec3.hpp>

#include <vector>

namespace fg {

/// What the deer and the taxiing planes share: a closed loop of waypoints walked on the
/// navigation mesh by the agent on the same object. Within 2 m of the point it is heading for
/// (and with its path found) the walker sends the agent on to the next point of the loop, so the
/// agent keeps its speed round the loop (its auto braking is switched off at start).
///
/// A line is logged each time the walker changes its target; a walker that keeps re-targeting
/// the point it stands at (a loop of one point) logs that once, not every frame.
class WaypointWalker : public Behaviour {
public:
    /// Distance to the end of the path below which the walker moves on, metres.
    static constexpr float kArriveDistance = 2.0f;

    std::vector<ObjectRef> Locomotion_Points; ///< the loop, in visiting order
    int Destination_point = 0; ///< the waypoint the agent is sent to next
    ComponentRef<NavAgent> AI_Agent; ///< the agent on the same object, fetched at start

    void start() override;
    void update() override;
    /// Sends the agent to waypoint `Destination_point` and advances the index round the loop.
    void Move_ToNext();

    static void reflect(TypeBuilder<WaypointWalker>& t);

protected:
    WaypointWalker() = default;

    /// Sends the agent to `point`; true when that is a new target.
    bool sendTo(const glm::vec3& point);

private:
    bool targetChanged_ = false; // set by Move_ToNext for the frame's log line
    bool hasTarget_ = false;
    glm::vec3 target_ { 0.0f };
};

inline void WaypointWalker::reflect(TypeBuilder<WaypointWalker>& t)
{
    t.name("WaypointWalker").base<Behaviour>();
    t.field("Locomotion_Points", &WaypointWalker::Locomotion_Points);
    t.field("Destination_point", &WaypointWalker::Destination_point);
    t.field("AI_Agent", &WaypointWalker::AI_Agent);
    t.op("Move_ToNext", &WaypointWalker::Move_ToNext);
}

extern template const TypeInfo& TypeRegistry::add<WaypointWalker>();

} // namespace fg
