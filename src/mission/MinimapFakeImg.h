#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace fg {

/// A zone inside which a fixed picture replaces the live minimap: every physics step that the
/// player's plane (tag "Plane") is inside, `MinimapFakeImge` is shown; when a "Plane" collider
/// leaves, it is hidden (a collider still inside shows it again at the next step).
///
/// `MinimapFakeImge` is either a picture laid over the minimap, switched on and off, or the
/// minimap itself, whose fixed-picture mode is switched on and off instead (the map stays shown).
class MinimapFakeImg : public Behaviour {
public:
    ObjectRef MinimapFakeImge; ///< the picture shown inside the zone, or the minimap

    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(TypeBuilder<MinimapFakeImg>& t);

private:
    void showPicture(bool shown);
};

inline void MinimapFakeImg::reflect(TypeBuilder<MinimapFakeImg>& t)
{
    t.name("MinimapFakeImg").base<Behaviour>();
    t.field("MinimapFakeImge", &MinimapFakeImg::MinimapFakeImge);
}

extern template const TypeInfo& TypeRegistry::add<MinimapFakeImg>();

} // namespace fg
