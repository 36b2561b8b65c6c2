#pragma once

#include "platform/anim/Animator.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace fg {

/// Opens and closes a gear by hand from a keyboard: digit 1 fires the animator trigger "open",
/// digit 2 fires "close". The animator is the one on its own object, taken when it starts.
class control : public Behaviour {
public:
    ComponentRef<Animator> anim;

    void start() override;
    void update() override;

    static void reflect(TypeBuilder<control>& t);
};

inline void control::reflect(TypeBuilder<control>& t)
{
    t.name("control").base<Behaviour>();
    t.field("anim", &control::anim);
}

extern template const TypeInfo& TypeRegistry::add<control>();

} // namespace fg
