#pragma once

#include "aircraft/LandingTrottle_Trig.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Scrollbar.h"

namespace fg {

class Rigidbody;

/// The handler of the throttle lever (the heads-up scroll bar tagged "Throttle"), one per mission.
/// The scene binds `Disable_Btn` to the lever's value-changed notification.
///
/// The first change of the lever on the ground frees the plane (its freeze constraints are
/// cleared), puts the lever at 0.48, locks it and hides the overlay that blocked it; the lever is
/// unlocked again by any later change made by code, by a Throttle_Interact zone or by a tutorial.
/// Pulled to 0.068 or less, the lever sets the air brakes and drops to 0.005; above 0.068 the
/// brakes are off and any freeze of the plane (a Brake_Plane zone) is cleared. At exactly 0.48 the
/// half-throttle prompt goes, at exactly 1 the full-throttle prompt, which also lets a frozen game
/// run again. After the plane entered the landing zone, a pull to 0.6 or less ends its pause.
///
/// A mission that starts in the air (`IsInAir`) keeps the plane free every frame and never takes
/// the first-touch step. Values are compared in single precision, without tolerance.
class SetActive_Button : public Behaviour {
public:
    static constexpr float kFirstTouchValue = 0.48f;
    static constexpr float kBrakeMark = 0.068f;
    static constexpr float kBrakeValue = 0.005f;
    static constexpr float kLandingMark = 0.6f;
    /// Seconds from the start to taking the placed plane, and from a brake to its log line.
    static constexpr double kPlaneDelay = 2.0;
    static constexpr double kBrakeLogDelay = 2.0;

    bool firstTime = false; ///< the plane has not been released by the lever yet
    ObjectRef Plane_rigidbody; ///< the player's plane; taken by tag "Plane" 2 s after the start
    ComponentRef<Scrollbar> Scroll_bar; ///< the throttle lever
    ObjectRef Throttle_Panel_Half; ///< prompt for the half-open throttle
    ObjectRef Throttle_Panel_Full; ///< prompt for the fully open throttle
    ObjectRef ThrottleBlock_Panel; ///< overlay shown until the plane is released
    ComponentRef<LandingTrottle_Trig> LandingManager_Trig; ///< the scene's landing zone
    bool IsInAir = false; ///< the mission starts with the plane already flying

    void start() override;
    void update() override;

    /// The lever's change handler.
    void Disable_Btn();
    /// Run by name 2 s after the start: takes the first active "Plane" object.
    void Delay();
    /// Run by name 2 s after a brake: logs it.
    void BrakeDelay();

    static void reflect(TypeBuilder<SetActive_Button>& t);

private:
    /// The rigid body of the plane, taking the placed plane when the reference is not a live one.
    Rigidbody* planeBody();
};

inline void SetActive_Button::reflect(TypeBuilder<SetActive_Button>& t)
{
    t.name("SetActive_Button").base<Behaviour>();
    t.field("firstTime", &SetActive_Button::firstTime);
    t.field("Plane_rigidbody", &SetActive_Button::Plane_rigidbody);
    t.field("Scroll_bar", &SetActive_Button::Scroll_bar);
    t.field("Throttle_Panel_Half", &SetActive_Button::Throttle_Panel_Half);
    t.field("Throttle_Panel_Full", &SetActive_Button::Throttle_Panel_Full);
    t.field("ThrottleBlock_Panel", &SetActive_Button::ThrottleBlock_Panel);
    t.field("LandingManager_Trig", &SetActive_Button::LandingManager_Trig);
    t.field("IsInAir", &SetActive_Button::IsInAir);
    t.op("Disable_Btn", &SetActive_Button::Disable_Btn);
    t.op("Delay", &SetActive_Button::Delay);
    t.op("BrakeDelay", &SetActive_Button::BrakeDelay);
}

extern template const TypeInfo& TypeRegistry::add<SetActive_Button>();

} // namespace fg
