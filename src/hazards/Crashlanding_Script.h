#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace fg {

/// Dresses a crash site when the mission starts: lights the fire (the first child of the object
/// tagged "Fire") and removes the wing (the object tagged "Wing").
class Crashlanding_Script : public Behaviour {
public:
    ObjectRef Fire; ///< found by the tag "Fire" at start
    ObjectRef Wing; ///< found by the tag "Wing" at start

    void start() override;

    static void reflect(TypeBuilder<Crashlanding_Script>& t);
};

inline void Crashlanding_Script::reflect(TypeBuilder<Crashlanding_Script>& t)
{
    t.name("Crashlanding_Script").base<Behaviour>();
    t.field("Fire", &Crashlanding_Script::Fire);
    t.field("Wing", &Crashlanding_Script::Wing);
}

extern template const TypeInfo& TypeRegistry::add<Crashlanding_Script>();

} // namespace fg
