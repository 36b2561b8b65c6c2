#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Image.h"

namespace fg {

/// A zone that brings out the boost controls: when the player's plane (tag "Plane") enters, the
/// hand hint shows, the two boost images are switched on and the zone's box switches off, so that
/// it acts once.
class SpeedBtn_Active : public Behaviour {
public:
    ObjectRef TouchHand; ///< hand hint
    ComponentRef<Image> LeftBtn; ///< images of the boost controls
    ComponentRef<Image> RightBtn;

    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeBuilder<SpeedBtn_Active>& t);
};

inline void SpeedBtn_Active::reflect(TypeBuilder<SpeedBtn_Active>& t)
{
    t.name("SpeedBtn_Active").base<Behaviour>();
    t.field("TouchHand", &SpeedBtn_Active::TouchHand);
    t.field("LeftBtn", &SpeedBtn_Active::LeftBtn);
    t.field("RightBtn", &SpeedBtn_Active::RightBtn);
}

extern template const TypeInfo& TypeRegistry::add<SpeedBtn_Active>();

} // namespace fg
