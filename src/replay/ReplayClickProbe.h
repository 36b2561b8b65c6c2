#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Component.h"

namespace fg {

/// Hears the taps on the buttons of a recorded scene: the recorder puts a binding to `clicked`
/// (with the button's number) first on every button's list, and this passes it on. It does
/// nothing to the game.
class ReplayClickProbe : public Component {
public:
    void clicked(int button);

    static void reflect(TypeBuilder<ReplayClickProbe>& t);
};

inline void ReplayClickProbe::reflect(TypeBuilder<ReplayClickProbe>& t)
{
    t.name("ReplayClickProbe").base<Component>();
    t.op("clicked", &ReplayClickProbe::clicked);
}

extern template const TypeInfo& TypeRegistry::add<ReplayClickProbe>();

} // namespace fg
