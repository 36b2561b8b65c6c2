#include "app/Services.h"

#include "app/AudioCommands.h"
#include "app/AutopilotCommands.h"
#include "app/ContentFolder.h"
#include "app/PhysicsCommands.h"
#include "app/ScenarioRunner.h"
#include "app/UiCommands.h"
#include "platform/audio/AddAudio.h"
#include "platform/core/Engine.h"
#include "platform/device/AddDevice.h"
#include "platform/input/InputSetup.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/ui/UiSetup.h"

namespace fg {

// Input comes first so that widgets and components read this frame's axes; physics steps inside
// the frame; audio and the device services follow what the frame did.
void installServices(Engine& engine, bool headless)
{
    addInput(engine);
    addPhysics(engine);
    Navigation& navigation = addNavigation(engine);
    navigation.setBakedFolder(ContentFolder::locateBakedNavMeshes()); // meshes shipped with the build
    navigation.setCacheFolder(NavMeshCache::defaultFolder()); // meshes kept between runs
    addUi(engine);
    addAudio(engine, headless);
    addDevice(engine, headless);
}

void installScenarioCommands(ScenarioRunner& runner)
{
    addUiCommands(runner);
    addPhysicsCommands(runner);
    addAudioCommands(runner);
    addAutopilotCommands(runner);
}

} // namespace fg
