#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Component.h"

namespace fg {

/// What the level-clear dialogue's "watch the flight" button calls: `watchLastFlight` ends the
/// recording of the flight just flown and plays it back from the scene's start, with the usual
/// views; when it is over the player's store is back and the menu loads. With nothing recorded
/// for this mission (or no replay player in this run) it does nothing but log why.
class ReplayWatch : public Component {
public:
    void watchLastFlight();

    static void reflect(TypeBuilder<ReplayWatch>& t);
};

inline void ReplayWatch::reflect(TypeBuilder<ReplayWatch>& t)
{
    t.name("ReplayWatch").base<Component>();
    t.op("watchLastFlight", &ReplayWatch::watchLastFlight);
}

extern template const TypeInfo& TypeRegistry::add<ReplayWatch>();

} // namespace fg
