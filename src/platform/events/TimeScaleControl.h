#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

/// Sets the game's time scale from buttons and events (a pause switch, a slow-motion zone).
class TimeScaleControl : public Behaviour {
public:
    float scale = 1.0f; ///< what `apply` sets, >= 0

    void apply();
    /// Sets the time scale to `percent` / 100.
    void setPercent(int percent);

    static void reflect(TypeBuilder<TimeScaleControl>& t);
};

inline void TimeScaleControl::reflect(TypeBuilder<TimeScaleControl>& t)
{
    t.name("TimeScaleControl").base<Behaviour>();
    t.field("scale", &TimeScaleControl::scale);
    t.op("apply", &TimeScaleControl::apply);
    t.op("setPercent", &TimeScaleControl::setPercent);
}

extern template const TypeInfo& TypeRegistry::add<TimeScaleControl>();

} // namespace fg
