/*
 * Gives the walker its first target at start instead of leaving that to update.
 */
#include "ambient/Deer_LocomotionScript.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace fg {

void Deer_LocomotionScript::start()
{
    // Must come first: it fetches the agent, without which sendTo does nothing.
    WaypointWalker::start();
    const SceneObject* first = Locomotion_Points.empty() ? nullptr : Locomotion_Points.front().get();
    if (!first) {
        Log::warning("Deer_LocomotionScript on " + object().path() + ": no waypoints, it stands still");
        return;
    }
    sendTo(first->transform().position());
}

} // namespace fg
