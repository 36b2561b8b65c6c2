#include "aircraft/cameraFire_manger.h"

#include "platform/core/Engine.h"
#include "platform/scene/World.h"

namespace fg {
namespace {

void destroy(World& world, const ObjectRef& ref)
{
    if (SceneObject* o = ref.get()) {
        world.destroy(*o);
    }
}

} // namespace

void cameraFire_manger::start()
{
    show(Minimap, false);
    show(Joystick, false);
    show(Joystick1, false);
    engine().schedule(*this, "Delay", kShotSeconds);
}

void cameraFire_manger::Delay()
{
    show(Minimap, true);
    show(Joystick, true);
    show(Joystick1, true);
    destroy(world(), Camera_rescue);
    destroy(world(), Cutscene_panel);
    destroy(world(), Cutscene_panel1);
    destroy(world(), Panel);
}

} // namespace fg
