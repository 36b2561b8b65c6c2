#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace fg {

/// A reset zone for what is tagged "Player": every physics step that such a collider stays inside,
/// its object (its body's object, when it has one) is put at the world position of
/// `Reset_Position`, level on heading 120°, and "Collided On Air" is logged. The body is not locked.
class Reset_PlaneOnAir : public Behaviour {
public:
    static constexpr float kHeading = 120.0f;

    ObjectRef Reset_Position; ///< the reset point; only its world position is used

    void onTriggerStay(Collider& other) override;

    static void reflect(TypeBuilder<Reset_PlaneOnAir>& t);
};

inline void Reset_PlaneOnAir::reflect(TypeBuilder<Reset_PlaneOnAir>& t)
{
    t.name("Reset_PlaneOnAir").base<Behaviour>();
    t.field("Reset_Position", &Reset_PlaneOnAir::Reset_Position);
}

extern template const TypeInfo& TypeRegistry::add<Reset_PlaneOnAir>();

} // namespace fg
