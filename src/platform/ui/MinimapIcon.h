#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/Value.h"
#include "platform/scene/Behaviour.h"

namespace fg {

/// What a minimap icon stands for, which decides its shape.
enum class MinimapIconKind {
    Marker, ///< a dot
    Player, ///< an arrow pointing along the object's heading
    Ring, ///< a hollow ring (a checkpoint to fly through)
    Goal, ///< a flag-like diamond (where the route ends)
};

/// Marks its object on every minimap (see Minimap): scenes put one on the rings, the goal and
/// anything else worth finding, so that the minimap shows them without knowing the game. Only
/// live icons show: a ring that is not armed yet (inactive) or switched off is not on the map.
class MinimapIcon : public Behaviour {
public:
    MinimapIconKind kind = MinimapIconKind::Marker;
    Color color { 1.0f, 1.0f, 1.0f, 1.0f };
    float size = 14.0f; ///< reference pixels across
    /// Out of range, the icon sits on the minimap's edge in its direction instead of vanishing
    /// (the next ring and the goal stay findable).
    bool pinToEdge = true;

    static void reflect(TypeBuilder<MinimapIcon>& t);
};

inline void MinimapIcon::reflect(TypeBuilder<MinimapIcon>& t)
{
    t.name("MinimapIcon").base<Behaviour>();
    t.field("kind", &MinimapIcon::kind, { "marker", "player", "ring", "goal" });
    t.field("color", &MinimapIcon::color);
    t.field("size", &MinimapIcon::size);
    t.field("pinToEdge", &MinimapIcon::pinToEdge);
}

extern template const TypeInfo& TypeRegistry::add<MinimapIcon>();

} // namespace fg
