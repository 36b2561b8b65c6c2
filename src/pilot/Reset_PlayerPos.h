#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace fg {

/// A zone at the edge of the walking area: a pilot (tag "Player") that walks into it is put back
/// at `Reset_Position`, facing yaw -70 degrees.
class Reset_PlayerPos : public Behaviour {
public:
    /// The heading a put-back pilot faces, degrees.
    static constexpr float kResetYaw = -70.0f;

    ObjectRef Reset_Position; ///< where a strayed pilot is put back

    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeBuilder<Reset_PlayerPos>& t);
};

inline void Reset_PlayerPos::reflect(TypeBuilder<Reset_PlayerPos>& t)
{
    t.name("Reset_PlayerPos").base<Behaviour>();
    t.field("Reset_Position", &Reset_PlayerPos::Reset_Position);
}

extern template const TypeInfo& TypeRegistry::add<Reset_PlayerPos>();

} // namespace fg
