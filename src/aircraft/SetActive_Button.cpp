#include "aircraft/SetActive_Button.h"

#include "aircraft/AeroplaneUserControl4Axis.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace fg {
namespace {

void hide(const ObjectRef& ref)
{
    if (SceneObject* o = ref.get()) {
        o->setActive(false);
    }
}

void setAirBrakes(World& world, bool on)
{
    if (auto* control = world.findFirst<AeroplaneUserControl4Axis>()) {
        control->m_AirBrakes = on;
    }
}

} // namespace

void SetActive_Button::start()
{
    firstTime = true;
    if (IsInAir) {
        Disable_Btn();
    }
    engine().schedule(*this, "Delay", kPlaneDelay);
}

void SetActive_Button::Delay()
{
    Plane_rigidbody = world().findWithTag("Plane");
}

void SetActive_Button::BrakeDelay()
{
    Log::debug("Brakes Applied");
}

void SetActive_Button::update()
{
    if (!IsInAir) {
        return;
    }
    Plane_rigidbody = world().findWithTag("Plane");
    if (Rigidbody* body = planeBody()) {
        body->setFreezeMask(0);
    }
}

Rigidbody* SetActive_Button::planeBody()
{
    // A lever touched before the placed plane was taken (within 2 s of the start) still frees the
    // plane that is there, not the inactive template the scene may name.
    SceneObject* plane = Plane_rigidbody.get();
    if (!plane || !plane->activeInHierarchy()) {
        if (SceneObject* placed = world().findWithTag("Plane")) {
            Plane_rigidbody = placed;
            plane = placed;
        }
    }
    return plane ? plane->getComponentInParent<Rigidbody>() : nullptr;
}

void SetActive_Button::Disable_Btn()
{
    Scrollbar* lever = Scroll_bar.get();
    if (!lever) {
        return;
    }
    // 1. The first touch frees the plane and locks the lever at its middle mark.
    if (firstTime && !IsInAir) {
        if (Rigidbody* body = planeBody()) {
            body->setFreezeMask(0);
        }
        firstTime = false;
        lever->setValue(kFirstTouchValue); // notifies: the handler runs nested, past this step
        lever->interactable = false;
        hide(ThrottleBlock_Panel);
    } else if (!firstTime) {
        lever->interactable = true;
    }
    // 2-3. Air brakes at the bottom of the lever, released above the mark.
    if (lever->value() <= kBrakeMark) {
        setAirBrakes(world(), true);
        lever->setValue(kBrakeValue);
        engine().schedule(*this, "BrakeDelay", kBrakeLogDelay);
    }
    if (lever->value() > kBrakeMark) {
        setAirBrakes(world(), false);
        if (Rigidbody* body = planeBody()) {
            body->setFreezeMask(0);
        }
    }
    // 4-5. The throttle prompts.
    if (lever->value() == kFirstTouchValue) {
        hide(Throttle_Panel_Half);
    }
    if (lever->value() == 1.0f) {
        hide(Throttle_Panel_Full);
        engine().time().setTimeScale(1.0f);
        AudioListener::setVolume(engine(), 1.0f);
    }
    // 6. The landing pause ends with the lever pulled back.
    LandingTrottle_Trig* landing = LandingManager_Trig.get();
    if (landing && landing->if_landing && lever->value() <= kLandingMark) {
        landing->BackToNormal();
        Log::debug("landing");
    }
}

} // namespace fg
