/*
 * Passes control round a fixed set of planes, using one index into parallel arrays of inputs,
 * bodies, camera points, sounds and buttons. Each press applies `Cam_Count` to all of them, then
 * advances it. Unset references are skipped one by one, so a plane may lack any part.
 */
#include "aircraft/AirPlaneManger_Script.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

#include <string>

namespace fg {

void AirPlaneManger_Script::start()
{
    Cam_Count = 1;
}

void AirPlaneManger_Script::Aeroplane_Selection()
{
    // A stored index outside the arrays falls back to plane 0, e.g. 7 selects 0 and leaves 1 for
    // the next press.
    const int k = (Cam_Count >= 0 && Cam_Count < kPlanes) ? Cam_Count : 0;
    const auto chosen = static_cast<std::size_t>(k);
    // The other inputs go off before the chosen one goes on, so two planes are not enabled
    // together during the switch.
    for (std::size_t i = 0; i < kPlanes; ++i) {
        if (i != chosen) {
            if (AeroplaneUserControl4Axis* input = AeroplaneController[i].get()) {
                input->setEnabled(false);
            }
        }
    }
    for (std::size_t i = 0; i < kPlanes; ++i) {
        if (Rigidbody* body = AirplanesRg[i].get()) {
            body->setFreezeMask(i == chosen ? 0u : Rigidbody::kFreezeAll);
        }
    }
    FollowCamera* camera = Camera_Script.get();
    if (camera) {
        camera->setTarget(CamTransform_Planes[chosen].get());
    }
    if (AeroplaneUserControl4Axis* input = AeroplaneController[chosen].get()) {
        input->setEnabled(true);
    }
    for (std::size_t i = 0; i < kPlanes; ++i) {
        if (AeroplaneAudio* audio = Audio_Scripts[i].get()) {
            audio->setEnabled(i == chosen);
        }
    }
    if (camera) {
        camera->moveSpeed = kMoveSpeeds[chosen];
    }
    for (std::size_t i = 0; i < kPlanes; ++i) {
        if (SceneObject* buttons = Cam_Btns[i].get()) {
            buttons->setActive(i == chosen);
        }
    }
    if (k == kPlanes - 1) {
        Cam_Count = 0;
    } else {
        Cam_Count = k + 1;
        Log::debug("CamCounter" + std::to_string(Cam_Count));
    }
}

} // namespace fg
