#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

/// A scene event on a timer: `delay` scaled seconds after it is armed (at start unless
/// `armOnStart` is off) it runs its `onFire` bindings, then every `period` seconds when `repeat`
/// is on. Built on the engine's delayed calls, so it stands still at time scale 0, is never
/// cancelled and is dropped by a scene load.
class TimedEvent : public Behaviour {
public:
    float delay = 1.0f; ///< seconds, >= 0
    bool repeat = false;
    float period = 1.0f; ///< seconds between repeats; 0 = every frame
    bool armOnStart = true;
    BindingList onFire;
    int fired = 0; ///< how many times it has fired

    void start() override;
    /// Schedules the first firing (and the repeats) from now.
    void arm();
    /// Runs the bindings now.
    void fire();

    static void reflect(TypeBuilder<TimedEvent>& t);
};

inline void TimedEvent::reflect(TypeBuilder<TimedEvent>& t)
{
    t.name("TimedEvent").base<Behaviour>();
    t.field("delay", &TimedEvent::delay);
    t.field("repeat", &TimedEvent::repeat);
    t.field("period", &TimedEvent::period);
    t.field("armOnStart", &TimedEvent::armOnStart);
    t.field("onFire", &TimedEvent::onFire);
    t.field("fired", &TimedEvent::fired);
    t.op("arm", &TimedEvent::arm);
    t.op("fire", &TimedEvent::fire);
}

extern template const TypeInfo& TypeRegistry::add<TimedEvent>();

} // namespace fg
