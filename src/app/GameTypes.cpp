/*
 * Fills a registry with the engine's and the game's component types in one long run of add calls.
 * The calls carry no data of their own: the tables they reach are compiled in the subsystems'
 * files, and the place of a call in the run settles the type's id. Engine types come first, then
 * the game's, which follow the source folders only in part. The order of the lines therefore
 * matters as much as their presence.
 */
#include "app/GameTypes.h"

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
#include "frontend/AdsManager.h"
#include "frontend/ControlSettingsPanel.h"
#include "frontend/MainMenuScript.h"
#include "frontend/Privacy_TapToContinue.h"
#include "frontend/RotateWithSwipe.h"
#include "hazards/AeroplaneCrash_Script.h"
#include "hazards/CargoRescue_Script.h"
#include "hazards/Crashlanding_Script.h"
#include "hazards/Direction_Changing.h"
#include "hazards/OnDestruction.h"
#include "hazards/OnLanding_Destry.h"
#include "hazards/PlaneResetZone.h"
#include "hazards/RescueTigger_Manager.h"
#include "hazards/RescueZone.h"
#include "hazards/Reset_Plane.h"
#include "hazards/Reset_PlaneLevel2.h"
#include "hazards/Reset_PlaneLevel3.h"
#include "hazards/Reset_PlaneOnAir.h"
#include "mission/Arrow_movement.h"
#include "mission/Check_Point.h"
#include "mission/Distanace_calculation.h"
#include "mission/GameControllerScript.h"
#include "mission/HudSettings.h"
#include "mission/LevelClearTrigger.h"
#include "mission/LevelClear_CargoPlane.h"
#include "mission/LevelClear_PassengerPlane.h"
#include "mission/LevelClear_Script.h"
#include "mission/MinimapFakeImg.h"
#include "mission/Restart_LevelPlane.h"
#include "mission/Star_TriggerScript.h"
#include "mission/TimerScript.h"
#include "pilot/Entering_Plane.h"
#include "pilot/PilotController.h"
#include "pilot/PilotWalkCycle.h"
#include "pilot/Position_OnStart.h"
#include "pilot/Reset_PlayerPos.h"
#include "pilot/Set_OffPanelDrivePanel.h"
#include "pilot/SkipTutorials.h"
#include "pilot/Slider_OffScript.h"
#include "pilot/TextDisapper.h"
#include "pilot/TouchActive_Script.h"
#include "pilot/Tutorial_Script.h"
#include "pilot/Tutorial_ScriptNew.h"
#include "pilot/Unblock_btns.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TweenPlayer.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/CharacterController.h"
#include "platform/character/CharacterInput.h"
#include "platform/device/KeepAcrossLoads.h"
#include "platform/events/ActiveSwitch.h"
#include "platform/events/SceneSwitch.h"
#include "platform/events/Spawner.h"
#include "platform/events/TimeScaleControl.h"
#include "platform/events/TimedEvent.h"
#include "platform/events/TriggerEvent.h"
#include "platform/gl/ParticleEmitter.h"
#include "platform/input/AxisTouchButton.h"
#include "platform/input/Joystick.h"
#include "platform/input/LeverAxis.h"
#include "platform/input/TiltInput.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/FollowCamera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Minimap.h"
#include "platform/ui/MinimapIcon.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "replay/ReplayClickProbe.h"
#include "replay/ReplayGhost.h"
#include "replay/ReplayWatch.h"

namespace fg {

// A new game type needs its header included above, an add line here and an explicit instantiation
// in its subsystem's file. The header declares the instantiation extern, so forgetting the last
// one shows up as an undefined symbol at link time, while forgetting the add line still builds and
// leaves the type out of the registry. A line put in the middle raises the id of each type after
// it by one; a line put at the end leaves the existing ids alone.
void registerAllTypes(TypeRegistry& registry)
{
    // The TypeInfo reference that add returns is not used here; the calls are made for their
    // effect on the registry.
    registry.add<Component>();
    registry.add<Behaviour>();
    registry.add<Widget>();
    registry.add<Canvas>();
    registry.add<Text>();
    registry.add<Image>();
    registry.add<Button>();
    registry.add<Slider>();
    registry.add<Scrollbar>();
    registry.add<Minimap>();
    registry.add<MinimapIcon>();
    registry.add<Joystick>();
    registry.add<AxisTouchButton>();
    registry.add<TiltInput>();
    registry.add<LeverAxis>();
    registry.add<Rigidbody>();
    // The collider entries are not one unbroken run: Collider to MeshCollider hold places 17 to
    // 22, ParticleEmitter the 23rd and WheelCollider the 24th. A test for colliders by a range of
    // ids would take in the emitter as well.
    registry.add<Collider>();
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<CapsuleCollider>();
    registry.add<TerrainCollider>();
    registry.add<MeshCollider>();
    registry.add<ParticleEmitter>();
    registry.add<WheelCollider>();
    registry.add<CharacterController>();
    registry.add<CharacterInput>();
    registry.add<NavAgent>();
    registry.add<AudioSource>();
    registry.add<AudioListener>();
    registry.add<Animator>();
    registry.add<TweenPlayer>();
    registry.add<MeshRenderer>();
    registry.add<Camera>();
    registry.add<FollowCamera>();
    registry.add<Light>();
    registry.add<RenderSettings>();
    registry.add<KeepAcrossLoads>();
    registry.add<TimedEvent>();
    registry.add<TriggerEvent>();
    registry.add<ActiveSwitch>();
    registry.add<Spawner>();
    registry.add<TimeScaleControl>();
    registry.add<SceneSwitch>();
    // The game's own types start here in the 44th place, after 43 engine types. An engine type
    // added just above would take that place and move MainMenuScript to the 45th, and the rest of
    // the game's types up by one too.
    registry.add<MainMenuScript>();
    registry.add<RotateWithSwipe>();
    registry.add<Privacy_TapToContinue>();
    registry.add<ControlSettingsPanel>();
    registry.add<AdsManager>();
    // Mission types stand in three spots: seven from here, HudSettings further down, and five more
    // after the rescues. Compare all three with MissionTypes.cpp when checking that none is left
    // out.
    registry.add<GameControllerScript>();
    registry.add<TimerScript>();
    registry.add<LevelClearTrigger>();
    registry.add<LevelClear_Script>();
    registry.add<LevelClear_PassengerPlane>();
    registry.add<LevelClear_CargoPlane>();
    registry.add<Restart_LevelPlane>();
    registry.add<AeroplaneAudio>();
    registry.add<AeroplanePropellerAnimator>();
    registry.add<Airplane_tyreSoundSkid>();
    // Four hazard types stand here between two runs of aircraft types; the other nine start at
    // PlaneResetZone.
    registry.add<OnDestruction>();
    registry.add<OnLanding_Destry>();
    registry.add<Crashlanding_Script>();
    registry.add<AeroplaneCrash_Script>();
    registry.add<AeroplaneController>();
    registry.add<AeroplaneUserControl4Axis>();
    registry.add<Contror_MangerForPlane>();
    registry.add<Changing_Controls>();
    registry.add<TiltCalibration>();
    registry.add<HudSettings>();
    // These are the three types that ReplayTypes.cpp instantiates, in places 69 to 71. A fourth
    // put beside them would shift the 58 types from SkipTutorials to the end.
    registry.add<ReplayClickProbe>();
    registry.add<ReplayGhost>();
    registry.add<ReplayWatch>();
    // This pilot type stands outside the group that follows. Moving it in there for tidiness
    // changes ids: placed after PilotController, it would go from 72nd to 73rd and PilotController
    // from 73rd to 72nd.
    registry.add<SkipTutorials>();
    // The walk to the plane and the tutorials.
    registry.add<PilotController>();
    // The group runs from the 73rd to the 84th place; with SkipTutorials it makes up the 13 types
    // of PilotTypes.cpp.
    registry.add<PilotWalkCycle>();
    registry.add<Entering_Plane>();
    registry.add<Reset_PlayerPos>();
    registry.add<Position_OnStart>();
    registry.add<Tutorial_Script>();
    registry.add<Tutorial_ScriptNew>();
    registry.add<Unblock_btns>();
    registry.add<TouchActive_Script>();
    registry.add<Set_OffPanelDrivePanel>();
    registry.add<Slider_OffScript>();
    registry.add<TextDisapper>();
    // The route, the airfield and the rescues.
    registry.add<Airliner777>();
    registry.add<Airliner_gearscript>();
    registry.add<piper_Gears>();
    // This name and the next differ in the case of the "w" as well as in the ending, so copy them
    // exactly when editing.
    registry.add<Airplane_landingWheels>();
    registry.add<Airplane_landingwheelsPasssenger>();
    // The argument is a class whose name is all lower case, not a variable. Renaming such a type
    // means changing its header, its instantiation and this line together.
    registry.add<control>();
    registry.add<LandingTrottle_Trig>();
    registry.add<SetActive_Button>();
    registry.add<Speed_Changing>();
    registry.add<Brake_Plane>();
    registry.add<Stoping_Plane>();
    registry.add<SpeedBtn_Active>();
    registry.add<SpeedTrig_InAir>();
    registry.add<Throttle_Interact>();
    registry.add<Increasing_Mass>();
    // The remaining hazard types hold places 100 to 108, after the 15 aircraft types that open
    // this group.
    registry.add<PlaneResetZone>();
    registry.add<Reset_Plane>();
    registry.add<Reset_PlaneLevel2>();
    registry.add<Reset_PlaneLevel3>();
    registry.add<Reset_PlaneOnAir>();
    registry.add<Direction_Changing>();
    registry.add<RescueZone>();
    registry.add<RescueTigger_Manager>();
    registry.add<CargoRescue_Script>();
    registry.add<Check_Point>();
    registry.add<Star_TriggerScript>();
    registry.add<Distanace_calculation>();
    registry.add<Arrow_movement>();
    registry.add<MinimapFakeImg>();
    // Views and the ambient world.
    registry.add<Cameras_Planes>();
    // Three aircraft types, Cameras_Planes to cameraFire_manger, come before the ambient ones, so
    // this last group also spans two source folders.
    registry.add<AirPlaneManger_Script>();
    registry.add<cameraFire_manger>();
    // The 13 ambient types fill places 117 to 129.
    registry.add<Fan_rotation>();
    registry.add<Torus_rotate>();
    registry.add<Rotor_Rotation>();
    registry.add<WingRotate>();
    registry.add<SeaObj_PingPong>();
    registry.add<AnimateTexturesByTovik>();
    registry.add<scrollUv>();
    registry.add<SelfDestroyScript>();
    registry.add<cessnaFlying>();
    registry.add<Moving_airplane>();
    registry.add<WaypointWalker>();
    registry.add<Deer_LocomotionScript>();
    // This is the last of 129 entries. A type added below it takes the 130th place and changes no
    // id above.
    registry.add<SceneAirplane_AI>();
}

} // namespace fg
