// The reflection tables (TypeRegistry::add) of the component types of the engine layer (all but the
// window's), compiled here once: each type's header declares its table extern, so no other file compiles it.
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

// An explicit instantiation makes the compiler emit the code of add for one type into this object
// file; it runs nothing. Registration happens later, when add or typeOf is first called for the
// type. An engine type whose header declares its table extern needs its line here, or code that
// calls add for it fails to link. The same line in a second source file would break the
// one-definition rule.
template const TypeInfo& TypeRegistry::add<ActiveSwitch>();
template const TypeInfo& TypeRegistry::add<Animator>();
template const TypeInfo& TypeRegistry::add<AudioListener>();
template const TypeInfo& TypeRegistry::add<AudioSource>();
template const TypeInfo& TypeRegistry::add<AxisTouchButton>();
template const TypeInfo& TypeRegistry::add<BoxCollider>();
template const TypeInfo& TypeRegistry::add<Button>();
// On the first call for Camera, reflect creates the Camera entry, and base<Behaviour>() then
// registers Behaviour if it is still unknown, so a type can have a lower id than its base. In an
// empty global registry Camera gets id 0 and Behaviour id 1. Once the table is filled, add makes a
// sample instance and reads each field's default from it, for example 60 for "fov" and 0.3 for
// "near".
template const TypeInfo& TypeRegistry::add<Camera>();
template const TypeInfo& TypeRegistry::add<Canvas>();
template const TypeInfo& TypeRegistry::add<CapsuleCollider>();
template const TypeInfo& TypeRegistry::add<CharacterController>();
template const TypeInfo& TypeRegistry::add<CharacterInput>();
template const TypeInfo& TypeRegistry::add<Collider>();
template const TypeInfo& TypeRegistry::add<FollowCamera>();
template const TypeInfo& TypeRegistry::add<Image>();
template const TypeInfo& TypeRegistry::add<Joystick>();
template const TypeInfo& TypeRegistry::add<KeepAcrossLoads>();
template const TypeInfo& TypeRegistry::add<LeverAxis>();
// Each instantiation holds its own static pointer to the finished entry. A second call for the
// same type therefore returns at once and does not reach TypeRegistry::create, which throws on a
// name it already has.
template const TypeInfo& TypeRegistry::add<Light>();
template const TypeInfo& TypeRegistry::add<MeshCollider>();
template const TypeInfo& TypeRegistry::add<MeshRenderer>();
template const TypeInfo& TypeRegistry::add<Minimap>();
template const TypeInfo& TypeRegistry::add<MinimapIcon>();
template const TypeInfo& TypeRegistry::add<NavAgent>();
template const TypeInfo& TypeRegistry::add<RenderSettings>();
template const TypeInfo& TypeRegistry::add<Rigidbody>();
template const TypeInfo& TypeRegistry::add<SceneSwitch>();
template const TypeInfo& TypeRegistry::add<Scrollbar>();
template const TypeInfo& TypeRegistry::add<Slider>();
template const TypeInfo& TypeRegistry::add<Spawner>();
template const TypeInfo& TypeRegistry::add<SphereCollider>();
template const TypeInfo& TypeRegistry::add<TerrainCollider>();
template const TypeInfo& TypeRegistry::add<Text>();
template const TypeInfo& TypeRegistry::add<TiltInput>();
template const TypeInfo& TypeRegistry::add<TimedEvent>();
// The lines are sorted by name without regard to case, which puts TimedEvent before
// TimeScaleControl. Their order has no effect on type ids, since those follow the order in which
// types are registered at run time.
template const TypeInfo& TypeRegistry::add<TimeScaleControl>();
template const TypeInfo& TypeRegistry::add<TriggerEvent>();
template const TypeInfo& TypeRegistry::add<TweenPlayer>();
template const TypeInfo& TypeRegistry::add<WheelCollider>();
template const TypeInfo& TypeRegistry::add<Widget>();

} // namespace fg
