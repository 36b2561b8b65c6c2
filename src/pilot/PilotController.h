#pragma once

#include "mission/GameControllerScript.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Minimap.h"

#include <array>
#include <string>
#include <vector>

namespace fg {

/// The switch from the walking pilot to the plane. A mission begins on foot beside a parked
/// display copy of the chosen plane; the start button (shown in the boarding zone) calls
/// `Start_Plane`: the pilot and its camera go, the plane camera and a progress overlay come, and
/// 1 s later the chosen plane is placed through the controller's `instPlayer`, the flight
/// controls show and the throttle prompt is armed; the overlay goes 2 s after that.
///
/// With `Is_Fly` the mission skips the walk: the same switch starts with the scene, the walking
/// input stays on, and the marker picture changes with the overlay's end, 2 s after the start.
///
/// Nothing guards against a second `Start_Plane`; scenes hide the start button with the walking
/// controls (`PilotControls_Off`) so that it cannot be pressed twice.
class PilotController : public Behaviour {
public:
    /// Waits of the switch, in scaled seconds.
    static constexpr double kPlaceDelay = 1.0;
    static constexpr double kOverlayAfterPlace = 2.0;
    static constexpr double kOverlayAfterPlaceFly = 1.0;

    ObjectRef Pilot; ///< the walking pilot: hidden, then destroyed at boarding
    ObjectRef PilotCamera; ///< the camera that follows the pilot
    ObjectRef Plane_Camera; ///< the flight camera
    std::vector<ObjectRef> PilotControls_Off; ///< the walking controls, hidden at boarding
    ComponentRef<GameControllerScript> GameManager; ///< places the plane
    ObjectRef Panel_Progress; ///< overlay over the switch
    std::vector<ObjectRef> Plane_ToOF; ///< scene objects switched off at boarding
    std::vector<ObjectRef> AllControls_btns; ///< the flight controls, shown once the plane is placed
    ComponentRef<Image> Plane_img; ///< image of `PlayerIcon`, fetched at start
    ObjectRef PlayerIcon; ///< the player's marker; scale 2 once aboard
    std::string Changed_img; ///< marker picture once aboard
    ComponentRef<Minimap> Minimap_Script; ///< the minimap, switched to follow the plane
    ObjectRef Throttle_TutorialPanel; ///< the throttle prompt, shown once the plane is placed
    ObjectRef Throttle_Trig; ///< the throttle prompt's zone, switched on once the plane is placed
    ObjectRef BlockBtn_Panel; ///< overlay over the control buttons, lifted once the plane is placed
    std::array<ObjectRef, 3> Airplanes_Sample; ///< parked display planes, by "Airplane" index
    bool Is_Fly = false; ///< board at once, without the walk

    void start() override;

    /// The start button: boarding after the walk.
    void Start_Plane();
    /// Boarding without the walk (`Is_Fly`), run by the start.
    void Start_Plane_Fly();

    // Run as delayed calls by name.
    void Delay();
    void Delay_Off();
    void Delay_fun();
    void Delay_Off2();

    static void reflect(TypeBuilder<PilotController>& t);

private:
    /// The first step of both ways aboard; `delayed` is the step that places the plane.
    void beginSwitch(const char* delayed, bool changeMarker);
    /// Places the plane and brings the flight controls; `stopWalking` switches the walking input off.
    void placePlane(bool stopWalking);
};

inline void PilotController::reflect(TypeBuilder<PilotController>& t)
{
    t.name("PilotController").base<Behaviour>();
    t.field("Pilot", &PilotController::Pilot);
    t.field("PilotCamera", &PilotController::PilotCamera);
    t.field("Plane_Camera", &PilotController::Plane_Camera);
    t.field("PilotControls_Off", &PilotController::PilotControls_Off);
    t.field("GameManager", &PilotController::GameManager);
    t.field("Panel_Progress", &PilotController::Panel_Progress);
    t.field("Plane_ToOF", &PilotController::Plane_ToOF);
    t.field("AllControls_btns", &PilotController::AllControls_btns);
    t.field("Plane_img", &PilotController::Plane_img);
    t.field("PlayerIcon", &PilotController::PlayerIcon);
    t.asset("Changed_img", &PilotController::Changed_img, AssetKind::Picture);
    t.field("Minimap_Script", &PilotController::Minimap_Script);
    t.field("Throttle_TutorialPanel", &PilotController::Throttle_TutorialPanel);
    t.field("Throttle_Trig", &PilotController::Throttle_Trig);
    t.field("BlockBtn_Panel", &PilotController::BlockBtn_Panel);
    t.field("Airplanes_Sample", &PilotController::Airplanes_Sample);
    t.field("Is_Fly", &PilotController::Is_Fly);
    t.op("Start_Plane", &PilotController::Start_Plane);
    t.op("Start_Plane_Fly", &PilotController::Start_Plane_Fly);
    t.op("Delay", &PilotController::Delay);
    t.op("Delay_Off", &PilotController::Delay_Off);
    t.op("Delay_fun", &PilotController::Delay_fun);
    t.op("Delay_Off2", &PilotController::Delay_Off2);
}

extern template const TypeInfo& TypeRegistry::add<PilotController>();

} // namespace fg
