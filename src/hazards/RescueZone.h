#pragma once

#include "mission/BodyArrivals.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace fg {

/// The zone of a rescue task: while the player's plane (tag "Plane") is inside, the rescue button
/// `Btn_Rescue` is shown ("Rescuetrigger" is logged as it comes and goes). The button calls
/// `Rescue` of the zone's class, which after its wait switches the mission's goal trigger on.
///
/// The plane is inside from the first of its colliders coming in until the last of them has left,
/// so that the button does not go while part of the plane is still in the zone. The zone keeps no
/// record of a rescue: the plane coming back brings the button back.
class RescueZone : public Behaviour {
public:
    ObjectRef Btn_Rescue; ///< the rescue button; shown only while the plane is in the zone
    ObjectRef LevelClear_trig; ///< the mission's goal trigger, inactive until the rescue is done

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onDisable() override;

    static void reflect(TypeBuilder<RescueZone>& t);

protected:
    RescueZone() = default;

private:
    BodyArrivals arrivals_;
};

inline void RescueZone::reflect(TypeBuilder<RescueZone>& t)
{
    t.name("RescueZone").base<Behaviour>();
    t.field("Btn_Rescue", &RescueZone::Btn_Rescue);
    t.field("LevelClear_trig", &RescueZone::LevelClear_trig);
}

extern template const TypeInfo& TypeRegistry::add<RescueZone>();

} // namespace fg
