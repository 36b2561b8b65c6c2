#pragma once

#include "hazards/RescueZone.h"

namespace fg {

/// A fire to put out with a water drop (see RescueZone for the button). `Rescue` releases the
/// water (the first child of the object tagged "RescueWater", looked up when the zone starts) and
/// hides the button; 4 seconds of game time later (`Delay`) the water object is let go to fall
/// under physics, the fire goes out and the goal trigger is switched on.
///
/// The water falls from where it is: it leaves the plane that carries it for the scene's root and
/// gets a dynamic body of 0.001 kg, once; a later rescue releases the water effect again, puts the
/// fire out and switches the goal on without a second body.
class RescueTigger_Manager : public RescueZone {
public:
    static constexpr double kDropDelay = 4.0;
    static constexpr float kWaterMass = 0.001f;

    ObjectRef Water; ///< "RescueWater"; its first child is the water effect
    ObjectRef Fire; ///< the fire to be put out

    void start() override;
    /// Bound to the rescue button.
    void Rescue();
    /// Run by name 4 s after the rescue.
    void Delay();

    static void reflect(TypeBuilder<RescueTigger_Manager>& t);

private:
    SceneObject* water();
};

inline void RescueTigger_Manager::reflect(TypeBuilder<RescueTigger_Manager>& t)
{
    t.name("RescueTigger_Manager").base<RescueZone>();
    t.field("Water", &RescueTigger_Manager::Water);
    t.field("Fire", &RescueTigger_Manager::Fire);
    t.op("Rescue", &RescueTigger_Manager::Rescue);
    t.op("Delay", &RescueTigger_Manager::Delay);
}

extern template const TypeInfo& TypeRegistry::add<RescueTigger_Manager>();

} // namespace fg
