#include "ambient/Moving_airplane.h"

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

#include <glm/geometric.hpp>

namespace fg {
namespace {

// Two positions closer than this (1e-5 m) count as the same point.
constexpr float kSameSquared = 1e-10f;

glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep)
{
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    if (length <= maxStep || length == 0.0f) {
        return to;
    }
    return from + d / length * maxStep;
}

} // namespace

void Moving_airplane::start()
{
    Current = 0;
}

void Moving_airplane::update()
{
    const int count = static_cast<int>(TargetPos.size());
    if (count == 0) {
        return;
    }
    if (Current < 0 || Current >= count) {
        Current = ((Current % count) + count) % count;
    }
    SceneObject* point = TargetPos[static_cast<std::size_t>(Current)].get();
    if (!point) {
        return;
    }
    // A frame without a physics step still glides on from where the last move sends the body, so
    // the glider keeps its speed whatever the frame rate.
    Rigidbody* body = object().getComponent<Rigidbody>();
    const glm::vec3 here
        = body && body->pendingPosition() ? *body->pendingPosition() : transform().position();
    const glm::vec3 target = point->transform().position();
    const glm::vec3 d = target - here;
    if (glm::dot(d, d) < kSameSquared) {
        Current = (Current + 1) % count;
        return;
    }
    const glm::vec3 next = moveTowards(here, target, Speed * engine().time().deltaTime());
    if (body) {
        body->movePosition(next);
    } else {
        transform().setPosition(next);
    }
}

} // namespace fg
