#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

/// Turns its object to a fixed world orientation each time the object is enabled.
class Position_OnStart : public Behaviour {
public:
    float X = 0.0f; ///< Euler angles, degrees (applied z, then x, then y)
    float Y = 0.0f;
    float Z = 0.0f;

    void onEnable() override;

    static void reflect(TypeBuilder<Position_OnStart>& t);
};

inline void Position_OnStart::reflect(TypeBuilder<Position_OnStart>& t)
{
    t.name("Position_OnStart").base<Behaviour>();
    t.field("X", &Position_OnStart::X);
    t.field("Y", &Position_OnStart::Y);
    t.field("Z", &Position_OnStart::Z);
}

extern template const TypeInfo& TypeRegistry::add<Position_OnStart>();

} // namespace fg
