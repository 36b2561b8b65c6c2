/*
 * Takes the player from walking to flying through a chain of delayed calls. Both ways aboard go
 * through beginSwitch, which swaps the view and schedules a step that calls placePlane; that step
 * then schedules the end of the overlay. Start_Plane leads to Delay and Delay_Off, Start_Plane_Fly
 * to Delay_fun and Delay_Off2. The steps are named by strings, which have to match the operations
 * registered in reflect.
 */
#include "pilot/PilotController.h"

#include "platform/character/CharacterInput.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "state/PrefKeys.h"

namespace fg {
namespace {

void showAll(const std::vector<ObjectRef>& refs, bool visible)
{
    for (const ObjectRef& ref : refs) {
        show(ref, visible);
    }
}

} // namespace

void PilotController::start()
{
    if (Is_Fly) {
        Start_Plane_Fly();
    }
    // Start_Plane_Fly may already have run, but it leaves the marker picture alone, so fetching
    // the image afterwards is early enough for Delay_Off2.
    if (SceneObject* icon = PlayerIcon.get()) {
        Plane_img = icon->getComponent<Image>();
    }
    const int chosen = engine().prefs().getInt(PrefKeys::kAirplane);
    Log::debug("Selected planes" + std::to_string(chosen));
    // The store never holds another index; should it, the display planes stay as the scene has them.
    if (chosen >= 0 && chosen < static_cast<int>(Airplanes_Sample.size())) {
        // A stored 1 shows the second plane and hides the first and third.
        for (int i = 0; i < static_cast<int>(Airplanes_Sample.size()); ++i) {
            show(Airplanes_Sample[static_cast<std::size_t>(i)], i == chosen);
        }
    }
}

void PilotController::Start_Plane()
{
    beginSwitch("Delay", true);
}

void PilotController::Start_Plane_Fly()
{
    // The marker keeps its on-foot picture until the overlay goes.
    beginSwitch("Delay_fun", false);
}

void PilotController::beginSwitch(const char* delayed, bool changeMarker)
{
    if (SceneObject* icon = PlayerIcon.get()) {
        icon->transform().setLocalScale(glm::vec3(2.0f));
    }
    if (Image* marker = Plane_img.get(); marker && changeMarker) {
        marker->picture = Changed_img;
    }
    show(Pilot, false);
    show(PilotCamera, false);
    show(Plane_Camera, true);
    show(Panel_Progress, true);
    showAll(Plane_ToOF, false);
    Log::debug("Start_palneScript");
    showAll(PilotControls_Off, false);
    engine().schedule(*this, delayed, kPlaceDelay);
}

void PilotController::Delay()
{
    placePlane(true);
    engine().schedule(*this, "Delay_Off", kOverlayAfterPlace);
}

void PilotController::Delay_fun()
{
    placePlane(false);
    // The overlay goes 1.0 + 1.0 = 2 s after the switch began, against 1.0 + 2.0 = 3 s through
    // Delay.
    engine().schedule(*this, "Delay_Off2", kOverlayAfterPlaceFly);
}

void PilotController::placePlane(bool stopWalking)
{
    if (SceneObject* pilot = Pilot.get()) {
        world().destroy(*pilot);
    }
    if (stopWalking) {
        if (auto* walking = world().findFirst<CharacterInput>()) {
            walking->setEnabled(false);
        }
    }
    if (GameControllerScript* controller = GameManager.get()) {
        // The index is read again here, so the placed plane matches the parked one only while the
        // stored value stays unchanged after start.
        controller->instPlayer(engine().prefs().getInt(PrefKeys::kAirplane));
    }
    if (Minimap* map = Minimap_Script.get()) {
        // The tag search follows instPlayer so that it can find the plane placed there.
        map->setFollowed(world().findWithTag("Plane"));
    }
    showAll(AllControls_btns, true);
    show(Throttle_TutorialPanel, true);
    Log::debug("First Time Print");
    show(Throttle_Trig, true);
    show(BlockBtn_Panel, false);
}

void PilotController::Delay_Off()
{
    show(Panel_Progress, false);
}

void PilotController::Delay_Off2()
{
    show(Panel_Progress, false);
    if (Image* marker = Plane_img.get()) {
        marker->picture = Changed_img;
    }
}

} // namespace fg
