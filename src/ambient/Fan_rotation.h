#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

/// Turns its object about its own z axis by the time scale in degrees every frame: 1° a frame in
/// play, still while the game is paused. Wind turbines and fans.
class Fan_rotation : public Behaviour {
public:
    void update() override;

    static void reflect(TypeBuilder<Fan_rotation>& t);
};

inline void Fan_rotation::reflect(TypeBuilder<Fan_rotation>& t)
{
    t.name("Fan_rotation").base<Behaviour>();
}

extern template const TypeInfo& TypeRegistry::add<Fan_rotation>();

} // namespace fg
