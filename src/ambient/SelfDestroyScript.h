#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

/// Removes its own object 3 seconds of scaled time after it starts: a short-lived effect such as
/// a splash or a burst of smoke.
class SelfDestroyScript : public Behaviour {
public:
    static constexpr double kLifetime = 3.0; ///< seconds of scaled time

    void start() override;
    /// Run by name at the end of the lifetime: destroys the object.
    void destroyObject();

    static void reflect(TypeBuilder<SelfDestroyScript>& t);
};

inline void SelfDestroyScript::reflect(TypeBuilder<SelfDestroyScript>& t)
{
    t.name("SelfDestroyScript").base<Behaviour>();
    t.op("destroyObject", &SelfDestroyScript::destroyObject);
}

extern template const TypeInfo& TypeRegistry::add<SelfDestroyScript>();

} // namespace fg
