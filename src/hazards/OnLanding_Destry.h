#pragma once

#include "mission/BodyArrivals.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

/// An airport crash zone: the player's plane (tag "Plane") that enters it with a speed read-out
/// above 240 crashes as if it had hit an obstacle (OnDestruction::AirPort_Accident). Slower planes,
/// other colliders and leaving the zone do nothing. A plane made of several colliders enters once: when
/// the first of them comes in; it enters again once all of them have left.
class OnLanding_Destry : public Behaviour {
public:
    static constexpr int kSpeedLimit = 240; ///< highest `Plane_Speed` read-out that lands safely

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onDisable() override;

    static void reflect(TypeBuilder<OnLanding_Destry>& t);

private:
    BodyArrivals arrivals_;
};

inline void OnLanding_Destry::reflect(TypeBuilder<OnLanding_Destry>& t)
{
    t.name("OnLanding_Destry").base<Behaviour>();
}

extern template const TypeInfo& TypeRegistry::add<OnLanding_Destry>();

} // namespace fg
