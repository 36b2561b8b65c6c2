#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <vector>

namespace fg {

/// The turntable of the plane screens: every frame each model of `Player` turns about the world
/// vertical axis by the drag on the virtual joystick's "Mouse X" axis. It follows scaled time, so
/// a frozen menu stands still.
class RotateWithSwipe : public Behaviour {
public:
    static constexpr const char* kAxis = "Mouse X";

    std::vector<ObjectRef> Player; ///< the models to turn
    float speed = 0.0f; ///< degrees per second per unit of the axis

    void update() override;

    static void reflect(TypeBuilder<RotateWithSwipe>& t);
};

inline void RotateWithSwipe::reflect(TypeBuilder<RotateWithSwipe>& t)
{
    t.name("RotateWithSwipe").base<Behaviour>();
    t.field("Player", &RotateWithSwipe::Player);
    t.field("speed", &RotateWithSwipe::speed);
}

extern template const TypeInfo& TypeRegistry::add<RotateWithSwipe>();

} // namespace fg
