#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace fg {

/// The landing zone before a goal field. When the player's plane (tag "Plane") enters it, the game
/// freezes and falls silent, a hand points at the throttle lever and the zone's box switches off;
/// the lever handler (SetActive_Button) calls `BackToNormal` once the lever is pulled back to 0.6
/// or less. `if_landing` stays set, so every later pull to 0.6 or less calls it again.
class LandingTrottle_Trig : public Behaviour {
public:
    ObjectRef TouchHand; ///< hand hint pointing at the lever
    bool if_landing = false; ///< the plane entered the zone; never cleared

    void onTriggerEnter(Collider& other) override;
    /// Hides the hand and lets the game run again (time scale 1, listener volume 1).
    void BackToNormal();

    static void reflect(TypeBuilder<LandingTrottle_Trig>& t);
};

inline void LandingTrottle_Trig::reflect(TypeBuilder<LandingTrottle_Trig>& t)
{
    t.name("LandingTrottle_Trig").base<Behaviour>();
    t.field("TouchHand", &LandingTrottle_Trig::TouchHand);
    t.field("if_landing", &LandingTrottle_Trig::if_landing);
    t.op("BackToNormal", &LandingTrottle_Trig::BackToNormal);
}

extern template const TypeInfo& TypeRegistry::add<LandingTrottle_Trig>();

} // namespace fg
