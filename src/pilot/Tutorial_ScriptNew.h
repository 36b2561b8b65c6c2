#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Scrollbar.h"

namespace fg {

/// A tutorial zone that stops the game to teach one control: when the player's plane (tag "Plane")
/// enters its box trigger, the prompt panel shows, the game freezes (time scale 0) and falls
/// silent, and the control is made usable. Unlike `Tutorial_Script`, the box stays on while the
/// prompt is up and switches off only when the prompt's button calls `BackToNormal`.
class Tutorial_ScriptNew : public Behaviour {
public:
    ObjectRef Tutorial_Panel; ///< the prompt panel
    ComponentRef<Scrollbar> ScrollBar_img; ///< the control the prompt teaches

    void onTriggerEnter(Collider& other) override;
    /// The prompt's dismiss button: control usable, prompt hidden, time and sound back, box off.
    void BackToNormal();

    static void reflect(TypeBuilder<Tutorial_ScriptNew>& t);
};

inline void Tutorial_ScriptNew::reflect(TypeBuilder<Tutorial_ScriptNew>& t)
{
    t.name("Tutorial_ScriptNew").base<Behaviour>();
    t.field("Tutorial_Panel", &Tutorial_ScriptNew::Tutorial_Panel);
    t.field("ScrollBar_img", &Tutorial_ScriptNew::ScrollBar_img);
    t.op("BackToNormal", &Tutorial_ScriptNew::BackToNormal);
}

extern template const TypeInfo& TypeRegistry::add<Tutorial_ScriptNew>();

} // namespace fg
