#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

/// Turns its object about its own z axis by `Speed` degrees every frame, whatever the time scale
/// and the frame rate (a windmill's sails keep turning in the pause menu).
class WingRotate : public Behaviour {
public:
    float Speed = 0.0f; ///< degrees per frame

    void update() override;

    static void reflect(TypeBuilder<WingRotate>& t);
};

inline void WingRotate::reflect(TypeBuilder<WingRotate>& t)
{
    t.name("WingRotate").base<Behaviour>();
    t.field("Speed", &WingRotate::Speed);
}

extern template const TypeInfo& TypeRegistry::add<WingRotate>();

} // namespace fg
