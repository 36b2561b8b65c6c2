#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace fg {

/// The boarding zone beside the parked plane: while the walking pilot (tag "Player") is inside,
/// the start button and its hint are shown; leaving hides them again.
class Entering_Plane : public Behaviour {
public:
    ObjectRef Start_Btn; ///< the start button
    ObjectRef Tutorial_PilotBtn; ///< hint shown with the start button

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(TypeBuilder<Entering_Plane>& t);

private:
    void showButton(const Collider& other, bool visible);
};

inline void Entering_Plane::reflect(TypeBuilder<Entering_Plane>& t)
{
    t.name("Entering_Plane").base<Behaviour>();
    t.field("Start_Btn", &Entering_Plane::Start_Btn);
    t.field("Tutorial_PilotBtn", &Entering_Plane::Tutorial_PilotBtn);
}

extern template const TypeInfo& TypeRegistry::add<Entering_Plane>();

} // namespace fg
