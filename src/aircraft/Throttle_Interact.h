#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Scrollbar.h"

namespace fg {

/// A zone that hands the throttle lever to the player: every physics step that the player's plane
/// (tag "Plane") is inside, the lever is made interactable.
class Throttle_Interact : public Behaviour {
public:
    ComponentRef<Scrollbar> Scroll_bar; ///< the throttle lever

    void onTriggerStay(Collider& other) override;

    static void reflect(TypeBuilder<Throttle_Interact>& t);
};

inline void Throttle_Interact::reflect(TypeBuilder<Throttle_Interact>& t)
{
    t.name("Throttle_Interact").base<Behaviour>();
    t.field("Scroll_bar", &Throttle_Interact::Scroll_bar);
}

extern template const TypeInfo& TypeRegistry::add<Throttle_Interact>();

} // namespace fg
