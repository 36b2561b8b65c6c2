#pragma once

#include "aircraft/AeroplaneController.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace fg {

/// The flight input of a plane: every physics step it reads the virtual axes "Mouse X" (roll
/// stick, +1 full right bank), "Mouse Y" (pitch stick, +1 full nose down), "Horizontal" (yaw) and
/// "Vertical" (throttle rate) and calls `Move` of the plane's flight model.
///
/// The sticks ask for an attitude rather than a rate: a full stick asks for `maxRollAngle` of bank
/// or `maxPitchAngle` of pitch, and the value passed on is the remaining error in radians,
/// saturated at ±1. A centred stick therefore flies the plane back to level.
class AeroplaneUserControl4Axis : public Behaviour {
public:
    float maxRollAngle = 80.0f; ///< degrees of bank asked for by a full roll stick
    float maxPitchAngle = 80.0f; ///< degrees of pitch asked for by a full pitch stick
    ComponentRef<AeroplaneController> m_Aeroplane; ///< the flight model on the same plane
    float m_Throttle = 0.0f; ///< last throttle axis, -1..1
    float m_Yaw = 0.0f; ///< last yaw axis, -1..1
    bool m_AirBrakes = false; ///< passed to Move; written by the throttle lever

    void awake() override;
    void fixedUpdate() override;

    /// The value passed to `Move` for a stick at `axis` (-1..1) asking for up to `maxAngle`
    /// degrees while the plane is at `angle` radians.
    static float attitudeError(float axis, float maxAngle, float angle);

    static void reflect(TypeBuilder<AeroplaneUserControl4Axis>& t);
};

inline void AeroplaneUserControl4Axis::reflect(TypeBuilder<AeroplaneUserControl4Axis>& t)
{
    t.name("AeroplaneUserControl4Axis").base<Behaviour>();
    t.field("maxRollAngle", &AeroplaneUserControl4Axis::maxRollAngle);
    t.field("maxPitchAngle", &AeroplaneUserControl4Axis::maxPitchAngle);
    t.field("m_Aeroplane", &AeroplaneUserControl4Axis::m_Aeroplane);
    t.field("m_Throttle", &AeroplaneUserControl4Axis::m_Throttle);
    t.field("m_Yaw", &AeroplaneUserControl4Axis::m_Yaw);
    t.field("m_AirBrakes", &AeroplaneUserControl4Axis::m_AirBrakes);
}

extern template const TypeInfo& TypeRegistry::add<AeroplaneUserControl4Axis>();

} // namespace fg
