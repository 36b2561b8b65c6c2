#include "hazards/RescueTigger_Manager.h"

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace fg {

void RescueTigger_Manager::start()
{
    Water = world().findWithTag("RescueWater");
}

SceneObject* RescueTigger_Manager::water()
{
    // The water rides on the player's plane, which may have been placed after the zone started.
    if (!Water) {
        Water = world().findWithTag("RescueWater");
    }
    return Water.get();
}

void RescueTigger_Manager::Rescue()
{
    if (SceneObject* w = water(); w && !w->transform().children().empty()) {
        w->transform().children().front()->object().setActive(true);
    }
    if (SceneObject* button = Btn_Rescue.get()) {
        button->setActive(false);
    }
    engine().schedule(*this, "Delay", kDropDelay);
}

void RescueTigger_Manager::Delay()
{
    if (SceneObject* w = water(); w && !w->getComponent<Rigidbody>()) {
        // Off the plane first: a body under the plane's body would be carried along with it.
        const glm::vec3 position = w->transform().position();
        const glm::quat rotation = w->transform().rotation();
        world().reparent(*w, nullptr);
        w->transform().setPosition(position);
        w->transform().setRotation(rotation);
        auto& body = w->addComponent<Rigidbody>();
        body.mass = kWaterMass;
    }
    if (SceneObject* fire = Fire.get()) {
        fire->setActive(false);
    }
    if (SceneObject* goal = LevelClear_trig.get()) {
        goal->setActive(true);
    }
}

} // namespace fg
