#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Slider.h"

namespace fg {

/// Hides a throttle prompt once the throttle slider stands exactly at its mark, 0.4 (compared in
/// single precision, no tolerance). `Set_Off` is bound to the slider's value-changed notification.
class Slider_OffScript : public Behaviour {
public:
    static constexpr float kMark = 0.4f;

    ComponentRef<Slider> Sliderthrottle; ///< the throttle slider
    ObjectRef Panel; ///< the prompt hidden at the mark

    void Set_Off();

    static void reflect(TypeBuilder<Slider_OffScript>& t);
};

inline void Slider_OffScript::reflect(TypeBuilder<Slider_OffScript>& t)
{
    t.name("Slider_OffScript").base<Behaviour>();
    t.field("Sliderthrottle", &Slider_OffScript::Sliderthrottle);
    t.field("Panel", &Slider_OffScript::Panel);
    t.op("Set_Off", &Slider_OffScript::Set_Off);
}

extern template const TypeInfo& TypeRegistry::add<Slider_OffScript>();

} // namespace fg
