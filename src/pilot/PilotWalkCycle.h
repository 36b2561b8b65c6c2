#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <glm/vec3.hpp>

namespace fg {

/// The walking pilot's gait: swings the arms and legs (objects pivoted at the shoulders and hips,
/// turned about their local x axis) in step with how fast the figure moves over the ground, and
/// lets them settle back to hanging straight when it stops. It reads the movement from the
/// object's own position, so whatever walks the figure drives it.
class PilotWalkCycle : public Behaviour {
public:
    ObjectRef LeftArm;
    ObjectRef RightArm;
    ObjectRef LeftLeg;
    ObjectRef RightLeg;
    float armSwing = 35.0f; ///< degrees each way at full stride
    float legSwing = 30.0f; ///< degrees each way at full stride
    float strideLength = 1.4f; ///< metres walked in one full cycle (two steps)
    float fullStrideSpeed = 2.5f; ///< m/s at which the swing is full; slower walks swing less
    float settleRate = 8.0f; ///< 1/s: how quickly the swing follows the speed

    /// Swing now, 0 (standing) to 1 (full stride), and the cycle's phase in radians.
    float swing() const { return swing_; }
    float phase() const { return phase_; }

    void start() override;
    void update() override;

    static void reflect(TypeBuilder<PilotWalkCycle>& t);

private:
    void pose(const ObjectRef& limb, float degrees) const;

    glm::vec3 last_ { 0.0f };
    float swing_ = 0.0f;
    float phase_ = 0.0f;
};

inline void PilotWalkCycle::reflect(TypeBuilder<PilotWalkCycle>& t)
{
    t.name("PilotWalkCycle").base<Behaviour>();
    t.field("LeftArm", &PilotWalkCycle::LeftArm);
    t.field("RightArm", &PilotWalkCycle::RightArm);
    t.field("LeftLeg", &PilotWalkCycle::LeftLeg);
    t.field("RightLeg", &PilotWalkCycle::RightLeg);
    t.field("armSwing", &PilotWalkCycle::armSwing);
    t.field("legSwing", &PilotWalkCycle::legSwing);
    t.field("strideLength", &PilotWalkCycle::strideLength);
    t.field("fullStrideSpeed", &PilotWalkCycle::fullStrideSpeed);
    t.field("settleRate", &PilotWalkCycle::settleRate);
}

extern template const TypeInfo& TypeRegistry::add<PilotWalkCycle>();

} // namespace fg
