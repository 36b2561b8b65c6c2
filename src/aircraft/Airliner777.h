#pragma once

#include "aircraft/AeroplaneController.h"
#include "platform/anim/Animator.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace fg {

/// The gear of a passenger plane, driven by the flight model's altitude read-out: from read-out
/// 100 up the animator's "close" is set and "open" cleared, below 100 the reverse. The booleans
/// are written every frame, with no edge detection.
class Airliner777 : public Behaviour {
public:
    /// The altitude read-out from which the gear is up.
    static constexpr int kRaiseReadout = 100;

    ComponentRef<Animator> Airliner_Anim; ///< the gear's animator
    ComponentRef<AeroplaneController> Aeroplane_manager; ///< the plane's flight model

    void start() override;
    void update() override;

    static void reflect(TypeBuilder<Airliner777>& t);
};

inline void Airliner777::reflect(TypeBuilder<Airliner777>& t)
{
    t.name("Airliner777").base<Behaviour>();
    t.field("Airliner_Anim", &Airliner777::Airliner_Anim);
    t.field("Aeroplane_manager", &Airliner777::Aeroplane_manager);
}

extern template const TypeInfo& TypeRegistry::add<Airliner777>();

} // namespace fg
