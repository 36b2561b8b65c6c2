#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

/// Turns its object about its own z axis by the time scale in degrees every frame: 1° a frame in
/// play, still while the game is paused. Checkpoint rings and signs.
class Torus_rotate : public Behaviour {
public:
    void update() override;

    static void reflect(TypeBuilder<Torus_rotate>& t);
};

inline void Torus_rotate::reflect(TypeBuilder<Torus_rotate>& t)
{
    t.name("Torus_rotate").base<Behaviour>();
}

extern template const TypeInfo& TypeRegistry::add<Torus_rotate>();

} // namespace fg
