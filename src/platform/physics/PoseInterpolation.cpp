#include "platform/physics/PoseInterpolation.h"

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace fg {

Transform::Pose PoseInterpolation::drawPose(const Transform& transform)
{
    Transform::Pose pose = transform.pose();
    const Rigidbody* body = transform.object().getComponentInParent<Rigidbody>();
    if (!body) {
        return pose;
    }
    const std::optional<Rigidbody::DrawPose> drawn
        = body->interpolatedPose(body->engine().time().stepFraction());
    if (!drawn) {
        return pose;
    }
    // The rigid move that takes the body from its step pose to its drawn pose, applied to
    // whatever rides on it.
    const Transform& bt = body->transform();
    const glm::quat turn = drawn->rotation * glm::inverse(bt.rotation());
    pose.position = drawn->position + turn * (pose.position - bt.position());
    pose.rotation = glm::normalize(turn * pose.rotation);
    return pose;
}

} // namespace fg
