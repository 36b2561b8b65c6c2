#pragma once

#include "aircraft/AeroplaneController.h"
#include "platform/anim/Animator.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <vector>

namespace fg {

/// Wheels that retract on their own and come down only when asked: from altitude read-out 100 up
/// "MoveUp" is set on every wheel's animator each frame; `WheelMoveDown` clears it.
class Airplane_landingWheels : public Behaviour {
public:
    static constexpr int kRaiseReadout = 100;

    std::vector<ComponentRef<Animator>> WheelMovingUp; ///< one animator per wheel
    ComponentRef<AeroplaneController> Aeroplane_manager; ///< the plane's flight model

    void update() override;
    /// "MoveUp" = true on every wheel.
    void WheelMoveUp();
    /// "MoveUp" = false on every wheel.
    void WheelMoveDown();

    static void reflect(TypeBuilder<Airplane_landingWheels>& t);

protected:
    void setMoveUp(bool up);
};

inline void Airplane_landingWheels::reflect(TypeBuilder<Airplane_landingWheels>& t)
{
    t.name("Airplane_landingWheels").base<Behaviour>();
    t.field("WheelMovingUp", &Airplane_landingWheels::WheelMovingUp);
    t.field("Aeroplane_manager", &Airplane_landingWheels::Aeroplane_manager);
    t.op("WheelMoveUp", &Airplane_landingWheels::WheelMoveUp);
    t.op("WheelMoveDown", &Airplane_landingWheels::WheelMoveDown);
}

extern template const TypeInfo& TypeRegistry::add<Airplane_landingWheels>();

} // namespace fg
