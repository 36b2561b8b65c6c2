#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace fg {

/// A tutorial zone that stops the game to explain something: when the player's plane (tag
/// "Plane") enters its box trigger, the prompt panel shows and the game freezes (time scale 0)
/// and falls silent until the prompt's button calls `BackToNormal`. The box switches off at the
/// first entry, so each zone prompts once per scene.
class Tutorial_Script : public Behaviour {
public:
    ObjectRef Tutorial_Panel; ///< the prompt panel

    void onTriggerEnter(Collider& other) override;
    /// The prompt's dismiss button: sound back, prompt hidden, time running again.
    void BackToNormal();

    static void reflect(TypeBuilder<Tutorial_Script>& t);
};

inline void Tutorial_Script::reflect(TypeBuilder<Tutorial_Script>& t)
{
    t.name("Tutorial_Script").base<Behaviour>();
    t.field("Tutorial_Panel", &Tutorial_Script::Tutorial_Panel);
    t.op("BackToNormal", &Tutorial_Script::BackToNormal);
}

extern template const TypeInfo& TypeRegistry::add<Tutorial_Script>();

} // namespace fg
