#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace fg {

/// A zone that lifts an overlay blocking some control buttons when the player's plane (tag
/// "Plane") enters it, every time it enters.
class Unblock_btns : public Behaviour {
public:
    ObjectRef Unblock_panel; ///< the overlay over the blocked buttons

    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeBuilder<Unblock_btns>& t);
};

inline void Unblock_btns::reflect(TypeBuilder<Unblock_btns>& t)
{
    t.name("Unblock_btns").base<Behaviour>();
    t.field("Unblock_panel", &Unblock_btns::Unblock_panel);
}

extern template const TypeInfo& TypeRegistry::add<Unblock_btns>();

} // namespace fg
