#pragma once

#include "aircraft/AeroplaneController.h"
#include "platform/anim/Animator.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace fg {

/// The gear of a small plane: the animator's "Gear" is true (down) below altitude read-out 100 and
/// false (up) from 100, written every frame.
class piper_Gears : public Behaviour {
public:
    static constexpr int kRaiseReadout = 100;

    ComponentRef<Animator> Airliner_Anim; ///< the gear's animator
    ComponentRef<AeroplaneController> Aeroplane_manager; ///< the plane's flight model

    void start() override;
    void update() override;

    static void reflect(TypeBuilder<piper_Gears>& t);
};

inline void piper_Gears::reflect(TypeBuilder<piper_Gears>& t)
{
    t.name("piper_Gears").base<Behaviour>();
    t.field("Airliner_Anim", &piper_Gears::Airliner_Anim);
    t.field("Aeroplane_manager", &piper_Gears::Aeroplane_manager);
}

extern template const TypeInfo& TypeRegistry::add<piper_Gears>();

} // namespace fg
