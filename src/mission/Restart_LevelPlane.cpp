#include "mission/Restart_LevelPlane.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "state/SceneCatalogue.h"

namespace fg {
namespace {

constexpr int kFirstSmallMission = 1;

void whiten(World& world, const std::string& name)
{
    if (Material* material = world.material(name)) {
        material->color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

} // namespace

void Restart_LevelPlane::Restart_Level()
{
    Engine& e = engine();
    e.time().setTimeScale(1.0f);
    AudioListener::setVolume(e, 1.0f);
    // The materials are this scene's; they are whitened before the load, which may replace the
    // scene (and this component) before the call returns.
    whiten(world(), Plane_mat);
    whiten(world(), Plane_passengermat);
    e.scenes().loadScene(kFirstSmallMission);
}

void Restart_LevelPlane::Main_menu()
{
    engine().scenes().loadScene(SceneCatalogue::kMenu);
}

} // namespace fg
