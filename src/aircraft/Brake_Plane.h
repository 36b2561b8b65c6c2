#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

/// A zone that stops the player's plane dead: when a "Plane" collider enters, the plane of the
/// first active lever handler (SetActive_Button) is frozen in position and rotation, until the
/// lever is moved above its brake mark.
class Brake_Plane : public Behaviour {
public:
    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeBuilder<Brake_Plane>& t);
};

inline void Brake_Plane::reflect(TypeBuilder<Brake_Plane>& t)
{
    t.name("Brake_Plane").base<Behaviour>();
}

extern template const TypeInfo& TypeRegistry::add<Brake_Plane>();

} // namespace fg
