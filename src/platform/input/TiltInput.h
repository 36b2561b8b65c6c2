#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

#include <string>

namespace fg {

/// Steering by tilting the device: each frame writes the device's roll (VirtualInput::deviceTilt)
/// divided by `fullTiltAngle` to `axis`, clamped to -1..1; writes 0 when switched off.
class TiltInput : public Behaviour {
public:
    std::string axis = "Horizontal";
    float fullTiltAngle = 25.0f; ///< degrees of roll for a full deflection, > 0

    void update() override;
    void onDisable() override;

    static void reflect(TypeBuilder<TiltInput>& t);
};

inline void TiltInput::reflect(TypeBuilder<TiltInput>& t)
{
    t.name("TiltInput").base<Behaviour>();
    t.field("axis", &TiltInput::axis);
    t.field("fullTiltAngle", &TiltInput::fullTiltAngle);
}

extern template const TypeInfo& TypeRegistry::add<TiltInput>();

} // namespace fg
