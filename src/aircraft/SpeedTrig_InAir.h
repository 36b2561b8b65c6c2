#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Scrollbar.h"

namespace fg {

/// A zone that opens the throttle: every physics step that the player's plane (tag "Plane") is
/// inside, the throttle lever is put at 1.
class SpeedTrig_InAir : public Behaviour {
public:
    ComponentRef<Scrollbar> Scroll_bar; ///< the throttle lever

    void onTriggerStay(Collider& other) override;

    static void reflect(TypeBuilder<SpeedTrig_InAir>& t);
};

inline void SpeedTrig_InAir::reflect(TypeBuilder<SpeedTrig_InAir>& t)
{
    t.name("SpeedTrig_InAir").base<Behaviour>();
    t.field("Scroll_bar", &SpeedTrig_InAir::Scroll_bar);
}

extern template const TypeInfo& TypeRegistry::add<SpeedTrig_InAir>();

} // namespace fg
