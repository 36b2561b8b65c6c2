#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <vector>

namespace fg {

/// Glides its object along a loop of points at a steady speed, straight from one to the next,
/// through its rigid body's kinematic move (straight through the transform when it has none).
/// The frame it arrives at a point it turns to the next and does not move. With no points it
/// stays where it is.
class Moving_airplane : public Behaviour {
public:
    std::vector<ObjectRef> TargetPos; ///< the points, visited in order and then again from the first
    float Speed = 0.0f; ///< metres per second of scaled time
    int Current = 0; ///< the point being approached

    void start() override;
    void update() override;

    static void reflect(TypeBuilder<Moving_airplane>& t);
};

inline void Moving_airplane::reflect(TypeBuilder<Moving_airplane>& t)
{
    t.name("Moving_airplane").base<Behaviour>();
    t.field("TargetPos", &Moving_airplane::TargetPos);
    t.field("Speed", &Moving_airplane::Speed);
    t.field("Current", &Moving_airplane::Current);
}

extern template const TypeInfo& TypeRegistry::add<Moving_airplane>();

} // namespace fg
