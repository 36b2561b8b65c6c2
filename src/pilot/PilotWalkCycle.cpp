#include "pilot/PilotWalkCycle.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fg {

void PilotWalkCycle::start()
{
    last_ = transform().position();
}

void PilotWalkCycle::update()
{
    const float dt = engine().time().deltaTime();
    if (dt <= 0.0f) {
        return; // frozen: the figure holds its pose
    }
    const glm::vec3 now = transform().position();
    glm::vec3 moved = now - last_;
    last_ = now;
    moved.y = 0.0f;
    const float distance = glm::length(moved);
    // A jump of several metres in one frame is a teleport (a reset zone), not a step.
    const float walked = distance / dt > 4.0f * fullStrideSpeed ? 0.0f : distance;
    const float target = std::clamp(walked / dt / std::max(0.01f, fullStrideSpeed), 0.0f, 1.0f);
    swing_ += (target - swing_) * std::min(1.0f, settleRate * dt);
    if (swing_ < 1e-3f && target == 0.0f) {
        swing_ = 0.0f;
    }
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    phase_ = std::fmod(phase_ + kTurn * walked / std::max(0.1f, strideLength), kTurn);
    if (swing_ == 0.0f) {
        phase_ = 0.0f; // the next walk starts from standing
    }
    const float s = std::sin(phase_) * swing_;
    // Opposite arm and leg go forward together, as people walk.
    pose(LeftArm, armSwing * s);
    pose(RightArm, -armSwing * s);
    pose(LeftLeg, -legSwing * s);
    pose(RightLeg, legSwing * s);
}

void PilotWalkCycle::pose(const ObjectRef& limb, float degrees) const
{
    if (SceneObject* o = limb.get()) {
        // Negative x turns swing forward: positive rotation about local x tips the front down.
        o->transform().setLocalEulerAngles(glm::vec3(-degrees, 0.0f, 0.0f));
    }
}

} // namespace fg
