#include "app/GameTypes.h"

#include "mission/GameControllerScript.h"
#include "mission/TimerScript.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TweenPlayer.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/events/ActiveSwitch.h"
#include "platform/events/SceneSwitch.h"
#include "platform/events/Spawner.h"
#include "platform/events/TimeScaleControl.h"
#include "platform/events/TimedEvent.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Behaviour.h"

namespace fg {

void registerAllTypes(TypeRegistry &registry) {
  registry.add<Component>();
  registry.add<Behaviour>();
  registry.add<AudioSource>();
  registry.add<AudioListener>();
  registry.add<Animator>();
  registry.add<TweenPlayer>();
  registry.add<MeshRenderer>();
  registry.add<Camera>();
  registry.add<Light>();
  registry.add<RenderSettings>();
  registry.add<TimedEvent>();
  registry.add<ActiveSwitch>();
  registry.add<Spawner>();
  registry.add<TimeScaleControl>();
  registry.add<SceneSwitch>();
  registry.add<GameControllerScript>();
  registry.add<TimerScript>();
}

} // namespace fg
