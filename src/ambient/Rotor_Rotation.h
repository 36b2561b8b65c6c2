#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace fg {

/// Spins a rotor about its own z axis at 2000° per second of scaled time (a helicopter's blades,
/// a propeller); still while the game is paused.
class Rotor_Rotation : public Behaviour {
public:
    static constexpr float kDegreesPerSecond = 2000.0f;

    ObjectRef Rotor; ///< the object that spins; nothing turns while it is empty

    void update() override;

    static void reflect(TypeBuilder<Rotor_Rotation>& t);
};

inline void Rotor_Rotation::reflect(TypeBuilder<Rotor_Rotation>& t)
{
    t.name("Rotor_Rotation").base<Behaviour>();
    t.field("Rotor", &Rotor_Rotation::Rotor);
}

extern template const TypeInfo& TypeRegistry::add<Rotor_Rotation>();

} // namespace fg
