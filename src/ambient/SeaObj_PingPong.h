#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

#include <glm/vec3.hpp>

namespace fg {

/// Bobs a boat or buoy between two local positions, driven by the elapsed game time so that every
/// sea object keeps its phase and stands still while the game is paused. Placed after every
/// object's update, so it wins over anything else that moves the object in the frame.
class SeaObj_PingPong : public Behaviour {
public:
    glm::vec3 var1 { 0.0f }; ///< local position at the bottom of the swing
    glm::vec3 var2 { 0.0f }; ///< local position at the top of the swing
    float speed = 2.0f; ///< swings per unit of game time: one way takes 1 / speed seconds

    /// Rises from 0 to `length` and falls back to 0, with period 2 × `length`.
    static float pingPong(float t, float length);

    void lateUpdate() override;

    static void reflect(TypeBuilder<SeaObj_PingPong>& t);
};

inline void SeaObj_PingPong::reflect(TypeBuilder<SeaObj_PingPong>& t)
{
    t.name("SeaObj_PingPong").base<Behaviour>();
    t.field("var1", &SeaObj_PingPong::var1);
    t.field("var2", &SeaObj_PingPong::var2);
    t.field("speed", &SeaObj_PingPong::speed);
}

extern template const TypeInfo& TypeRegistry::add<SeaObj_PingPong>();

} // namespace fg
