#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <glm/vec3.hpp>

namespace fg {

/// A zone that turns an object when an obstacle (tag "Hitted") enters it: `SmallPlane` gets the
/// world rotation `Rotaion_Value` (Euler degrees); its position is not touched.
class Direction_Changing : public Behaviour {
public:
    ObjectRef SmallPlane; ///< the object that is turned
    glm::vec3 Rotaion_Value { 0.0f }; ///< Euler angles, degrees

    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeBuilder<Direction_Changing>& t);
};

inline void Direction_Changing::reflect(TypeBuilder<Direction_Changing>& t)
{
    t.name("Direction_Changing").base<Behaviour>();
    t.field("SmallPlane", &Direction_Changing::SmallPlane);
    t.field("Rotaion_Value", &Direction_Changing::Rotaion_Value);
}

extern template const TypeInfo& TypeRegistry::add<Direction_Changing>();

} // namespace fg
