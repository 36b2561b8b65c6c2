#include "app/GameTypes.h"

#include "aircraft/AeroplaneAudio.h"
#include "aircraft/AeroplaneController.h"
#include "aircraft/AeroplanePropellerAnimator.h"
#include "aircraft/AeroplaneUserControl4Axis.h"
#include "aircraft/Airplane_tyreSoundSkid.h"
#include "aircraft/Changing_Controls.h"
#include "aircraft/Contror_MangerForPlane.h"
#include "aircraft/TiltCalibration.h"
#include "hazards/AeroplaneCrash_Script.h"
#include "hazards/Crashlanding_Script.h"
#include "hazards/OnDestruction.h"
#include "hazards/OnLanding_Destry.h"
#include "mission/GameControllerScript.h"
#include "mission/HudSettings.h"
#include "mission/LevelClearTrigger.h"
#include "mission/LevelClear_CargoPlane.h"
#include "mission/LevelClear_PassengerPlane.h"
#include "mission/LevelClear_Script.h"
#include "mission/Restart_LevelPlane.h"
#include "mission/TimerScript.h"
#include "pilot/PlaceChosenPlane.h"
#include "pilot/SkipTutorials.h"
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

namespace fg {

void registerAllTypes(TypeRegistry& registry)
{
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
    registry.add<SkipTutorials>();
    registry.add<PlaceChosenPlane>();
}

} // namespace fg
