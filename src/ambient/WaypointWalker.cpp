/*
 * Polls the agent each frame and, on arrival, has Move_ToNext pick a waypoint and pass it to
 * sendTo, which remembers the last target to tell a new one from a repeat.
 */
#include "ambient/WaypointWalker.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

#include <string>

namespace fg {

void WaypointWalker::start()
{
    AI_Agent = object().getComponent<NavAgent>();
    if (NavAgent* agent = AI_Agent.get()) {
        agent->autoBraking = false;
    }
}

void WaypointWalker::update()
{
    NavAgent* agent = AI_Agent.get();
    if (!agent || agent->pathPending() || agent->remainingDistance() >= kArriveDistance) {
        return;
    }
    // Cleared first because Move_ToNext can return before it sets the flag, which would leave an
    // old true.
    targetChanged_ = false;
    Move_ToNext();
    if (targetChanged_) {
        Log::debug(std::string(" path pending") + (agent->pathPending() ? "true" : "false"));
    }
}

bool WaypointWalker::sendTo(const glm::vec3& point)
{
    NavAgent* agent = AI_Agent.get();
    if (!agent) {
        return false;
    }
    // hasTarget_ makes the first call count as a change even for a point equal to target_'s
    // initial zero.
    const bool changed = !hasTarget_ || point != target_;
    // The same point again needs no new path while the agent still has one to it.
    if (changed || !agent->hasPath()) {
        agent->setDestination(point);
    }
    hasTarget_ = true;
    target_ = point;
    return changed;
}

void WaypointWalker::Move_ToNext()
{
    const int count = static_cast<int>(Locomotion_Points.size());
    if (count == 0) {
        return;
    }
    if (Destination_point < 0 || Destination_point >= count) {
        // Wraps negative indices too: with 4 points, -1 becomes 3 and 5 becomes 1.
        Destination_point = ((Destination_point % count) + count) % count;
    }
    const SceneObject* point = Locomotion_Points[static_cast<std::size_t>(Destination_point)].get();
    // Advanced before the null check, so an empty entry is skipped on the next update instead of
    // being retried forever.
    Destination_point = (Destination_point + 1) % count;
    if (!point) {
        return; // a waypoint the scene has removed is passed over
    }
    targetChanged_ = sendTo(point->transform().position());
    if (targetChanged_) {
        Log::debug("Destination" + std::to_string(Destination_point));
    }
}

} // namespace fg
