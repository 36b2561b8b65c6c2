#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

#include <glm/vec3.hpp>

namespace fg {

/// A marker arrow that swings between two world points: every frame, after the frame's movement,
/// its object is put at the point between `var1` and `var2` given by a ping-pong of the game time:
/// from `var1` to `var2` in 1/`speed` seconds and back in the next. Game time is scaled, so the
/// arrow stands still while the game is frozen.
class Arrow_movement : public Behaviour {
public:
    glm::vec3 var1 { 0.0f }; ///< world position at the start of a swing
    glm::vec3 var2 { 0.0f }; ///< world position at its far end
    float speed = 2.0f; ///< swings (one way) per second

    void lateUpdate() override;

    /// 0 → 1 as x goes 0 → 1, back to 0 as x goes 1 → 2, period 2 (negative x mirrors).
    static float pingPong(double x);

    static void reflect(TypeBuilder<Arrow_movement>& t);
};

inline void Arrow_movement::reflect(TypeBuilder<Arrow_movement>& t)
{
    t.name("Arrow_movement").base<Behaviour>();
    t.field("var1", &Arrow_movement::var1);
    t.field("var2", &Arrow_movement::var2);
    t.field("speed", &Arrow_movement::speed);
}

extern template const TypeInfo& TypeRegistry::add<Arrow_movement>();

} // namespace fg
