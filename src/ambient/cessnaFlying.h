#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

/// A fly-by plane: its animation carries it across the sky, and it removes its own object 35 seconds
/// of scaled time after it starts.
class cessnaFlying : public Behaviour {
public:
    static constexpr double kLifetime = 35.0; ///< seconds of scaled time

    void start() override;
    /// Run by name at the end of the lifetime: destroys the object.
    void destroyObject();

    static void reflect(TypeBuilder<cessnaFlying>& t);
};

inline void cessnaFlying::reflect(TypeBuilder<cessnaFlying>& t)
{
    t.name("cessnaFlying").base<Behaviour>();
    t.op("destroyObject", &cessnaFlying::destroyObject);
}

extern template const TypeInfo& TypeRegistry::add<cessnaFlying>();

} // namespace fg
