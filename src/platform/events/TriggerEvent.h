#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Bindings.h"

#include <string>

namespace fg {

/// A scene event on a trigger volume (a trigger collider on the same object): when a collider
/// whose object carries `tag` (any tag when empty) enters, it runs its `onEnter` bindings; when it
/// leaves, its `onExit` bindings. `entered` and `exited` count the events, `inside` is how many
/// such colliders are in the volume now.
class TriggerEvent : public Behaviour {
public:
    std::string tag; ///< only colliders on objects with this tag count; empty: every collider
    BindingList onEnter;
    BindingList onExit;
    int entered = 0;
    int exited = 0;
    int inside = 0;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(TypeBuilder<TriggerEvent>& t);

private:
    bool counts(const Collider& other) const;
};

inline void TriggerEvent::reflect(TypeBuilder<TriggerEvent>& t)
{
    t.name("TriggerEvent").base<Behaviour>();
    t.field("tag", &TriggerEvent::tag);
    t.field("onEnter", &TriggerEvent::onEnter);
    t.field("onExit", &TriggerEvent::onExit);
    t.field("entered", &TriggerEvent::entered);
    t.field("exited", &TriggerEvent::exited);
    t.field("inside", &TriggerEvent::inside);
}

extern template const TypeInfo& TypeRegistry::add<TriggerEvent>();

} // namespace fg
