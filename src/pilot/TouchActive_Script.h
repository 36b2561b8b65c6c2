#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace fg {

/// A zone that shows a hand hint for 3 s when the player's plane (tag "Plane") enters its box
/// trigger; the box switches off when the hint goes.
class TouchActive_Script : public Behaviour {
public:
    /// Seconds (scaled) the hint stays.
    static constexpr double kHintSeconds = 3.0;

    ObjectRef TouchHand; ///< the hand hint

    void onTriggerEnter(Collider& other) override;
    /// Runs `kHintSeconds` after the entry: hint hidden, box off.
    void Delay();

    static void reflect(TypeBuilder<TouchActive_Script>& t);
};

inline void TouchActive_Script::reflect(TypeBuilder<TouchActive_Script>& t)
{
    t.name("TouchActive_Script").base<Behaviour>();
    t.field("TouchHand", &TouchActive_Script::TouchHand);
    t.op("Delay", &TouchActive_Script::Delay);
}

extern template const TypeInfo& TypeRegistry::add<TouchActive_Script>();

} // namespace fg
