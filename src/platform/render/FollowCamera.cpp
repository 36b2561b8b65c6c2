#include "platform/render/FollowCamera.h"

#include "platform/core/Engine.h"
#include "platform/physics/PoseInterpolation.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <cmath>

namespace fg {

namespace {

// Below this rate (1/s) the lag's closed form loses precision; the camera simply holds.
constexpr float kMinRate = 1e-4f;

// The rotation whose forward is `forward` and whose up is as close to world up as it can be; null
// rotation change (false) when `forward` is too short or points straight up or down.
bool lookRotation(const glm::vec3& forward, glm::quat& out)
{
    const float length = glm::length(forward);
    if (!(length > 1e-4f)) {
        return false;
    }
    const glm::vec3 f = forward / length;
    const glm::vec3 side = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), f);
    const float sideLength = glm::length(side);
    if (sideLength < 1e-4f) {
        return false;
    }
    const glm::vec3 right = side / sideLength;
    const glm::vec3 up = glm::cross(f, right);
    out = glm::normalize(glm::quat_cast(glm::mat3(right, up, f)));
    return true;
}

} // namespace

SceneObject* FollowCamera::currentTarget() const
{
    if (SceneObject* t = target.get(); t && t->activeInHierarchy()) {
        return t;
    }
    if (!targetTag.empty()) {
        return world().findWithTag(targetTag);
    }
    return nullptr;
}

void FollowCamera::onEnable()
{
    placed_ = false; // a camera switched on starts at its place rather than flying in from afar
}

glm::quat FollowCamera::spaceRotation(const glm::quat& rotation)
{
    switch (space) {
    case FollowSpace::Target:
        return rotation;
    case FollowSpace::World:
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    case FollowSpace::Heading:
        break;
    }
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    lookRotation(glm::vec3(forward.x, 0.0f, forward.z), heading_);
    return heading_;
}

void FollowCamera::lateUpdate()
{
    SceneObject* followed = currentTarget();
    if (!followed) {
        return; // nothing to follow: stay where it is
    }
    const Transform::Pose pose = PoseInterpolation::drawPose(followed->transform());
    const glm::quat frame = spaceRotation(pose.rotation);
    const glm::vec3 place = pose.position + frame * offset;
    const glm::vec3 gaze = pose.position + frame * lookOffset;
    const float dt = engine().time().deltaTime();
    const float rate = std::isfinite(moveSpeed) ? std::max(moveSpeed, 0.0f) : 0.0f;

    if (!placed_) {
        position_ = place;
        gazeError_ = glm::vec3(0.0f);
        gliding_ = false;
    } else {
        if (followed->handle() != followed_) {
            // A new target: the place jumps (the lag closes the gap from where the camera is) and
            // the gaze starts from where it was looking.
            lastPlace_ = place;
            gazeError_ = lastGaze_ - gaze;
            gliding_ = true;
        }
        if (dt > 0.0f && rate >= kMinRate) {
            // x' = rate (place - x) with the place moving at v over the frame: the gap e = place - x
            // follows e' = v - rate e, so e(dt) = v / rate + (e(0) - v / rate) exp(-rate dt).
            const float decay = std::exp(-rate * dt);
            const glm::vec3 v = (place - lastPlace_) / dt;
            const glm::vec3 gap0 = lastPlace_ - position_;
            position_ = place - (v / rate + (gap0 - v / rate) * decay);
            gazeError_ *= decay;
        }
    }
    // Trailing too far is cut short, except while gliding over to a new target.
    const float lag = glm::length(place - position_);
    const float most = std::isfinite(maxLag) && maxLag > 0.0f ? maxLag : 60.0f;
    if (gliding_ && lag <= most) {
        gliding_ = false;
    }
    if (!gliding_ && lag > most) {
        position_ = place - (place - position_) * (most / lag);
    }
    placed_ = true;
    followed_ = followed->handle();
    lastPlace_ = place;
    lastGaze_ = gaze + gazeError_;

    Transform& t = transform();
    t.setPosition(position_);
    glm::quat look = t.rotation();
    if (lookRotation(lastGaze_ - position_, look)) {
        t.setRotation(look);
    }
}

} // namespace fg
