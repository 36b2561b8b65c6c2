#pragma once

#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace fg {

/// A zone that makes a plane heavy: when the walking pilot (tag "Player") enters, the mass of
/// `Plane_rg` becomes 200 kg.
class Increasing_Mass : public Behaviour {
public:
    static constexpr float kMass = 200.0f;

    ComponentRef<Rigidbody> Plane_rg;

    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeBuilder<Increasing_Mass>& t);
};

inline void Increasing_Mass::reflect(TypeBuilder<Increasing_Mass>& t)
{
    t.name("Increasing_Mass").base<Behaviour>();
    t.field("Plane_rg", &Increasing_Mass::Plane_rg);
}

extern template const TypeInfo& TypeRegistry::add<Increasing_Mass>();

} // namespace fg
