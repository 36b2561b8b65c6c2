#pragma once

#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace fg {

/// A zone that holds the category's three planes where they stand: when the walking pilot (tag
/// "Player") enters, all three bodies are frozen in position and rotation.
class Stoping_Plane : public Behaviour {
public:
    ComponentRef<Rigidbody> Plane_rg;
    ComponentRef<Rigidbody> Plane2_rg;
    ComponentRef<Rigidbody> Plane3_rg;

    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeBuilder<Stoping_Plane>& t);
};

inline void Stoping_Plane::reflect(TypeBuilder<Stoping_Plane>& t)
{
    t.name("Stoping_Plane").base<Behaviour>();
    t.field("Plane_rg", &Stoping_Plane::Plane_rg);
    t.field("Plane2_rg", &Stoping_Plane::Plane2_rg);
    t.field("Plane3_rg", &Stoping_Plane::Plane3_rg);
}

extern template const TypeInfo& TypeRegistry::add<Stoping_Plane>();

} // namespace fg
