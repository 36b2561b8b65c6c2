/*
 * Works out the map's middle, heading and icon list once per frame and keeps them for readers.
 * lateUpdate sets the middle and heading first, because toMap places the icons with them. Later
 * calls of toMap and toWorld use the same stored values, but read the range afresh.
 */
#include "platform/ui/Minimap.h"

#include "platform/physics/PoseInterpolation.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace fg {

namespace {

// Is `object` the followed one or part of it (an icon on a plane's child is the plane's)?
bool within(const SceneObject* object, const SceneObject* root)
{
    for (const SceneObject* o = object; o; o = o->parent()) {
        if (o == root) {
            return true;
        }
    }
    return false;
}

float headingOf(const glm::quat& rotation)
{
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    if (std::abs(forward.x) < 1e-6f && std::abs(forward.z) < 1e-6f) {
        return 0.0f; // straight up or down: no heading
    }
    // Gives 0 along +z and 90 along +x; along -x the result is -90, which becomes 270.
    const float degrees = glm::degrees(std::atan2(forward.x, forward.z));
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

} // namespace

glm::vec2 Minimap::toMap(const glm::vec3& world) const
{
    // A range that is zero, negative, infinite or NaN counts as 1 metre, which keeps the divisor
    // usable.
    const float r = range > 0.0f && std::isfinite(range) ? range : 1.0f;
    const glm::vec2 d(world.x - centre_.x, world.z - centre_.z);
    if (!rotateWithHeading) {
        return d / r;
    }
    // At heading 90 and range 400, a point 200 m east has d (200, 0), which turns to (0, 200) and
    // lands at (0, 0.5), halfway up the map.
    const float h = glm::radians(heading_);
    // Forward (sin h, cos h) goes up the map, right (cos h, -sin h) to the right.
    return glm::vec2(d.x * std::cos(h) - d.y * std::sin(h), d.x * std::sin(h) + d.y * std::cos(h)) / r;
}

glm::vec3 Minimap::toWorld(const glm::vec2& map) const
{
    const float r = range > 0.0f && std::isfinite(range) ? range : 1.0f;
    glm::vec2 d = map * r;
    if (rotateWithHeading) {
        const float h = glm::radians(heading_);
        // The opposite turn to toMap's: at the same heading and range, (0, 0.5) goes back to 200 m
        // east.
        d = glm::vec2(d.x * std::cos(h) + d.y * std::sin(h), -d.x * std::sin(h) + d.y * std::cos(h));
    }
    return { centre_.x + d.x, centre_.y, centre_.z + d.y };
}

SceneObject* Minimap::currentFollowed() const
{
    if (SceneObject* o = followed.get(); o && o->activeInHierarchy()) {
        return o;
    }
    return followedTag.empty() ? nullptr : world().findWithTag(followedTag);
}

void Minimap::lateUpdate()
{
    icons_.clear();
    SceneObject* middle = currentFollowed();
    if (!middle) {
        return;
    }
    const Transform::Pose pose = PoseInterpolation::drawPose(middle->transform());
    centre_ = pose.position;
    heading_ = headingOf(pose.rotation);
    hasCentre_ = true;
    // Tested only after the middle is set, so centre and heading keep following in this mode.
    if (fixed) {
        return; // the fixed picture has no icons
    }
    for (Component* c : world().liveOfType(typeOf<MinimapIcon>())) {
        if (icons_.size() == kMaxIcons) {
            break;
        }
        const auto& mark = static_cast<const MinimapIcon&>(*c);
        if (within(&mark.object(), middle)) {
            continue;
        }
        const Transform::Pose at = PoseInterpolation::drawPose(mark.transform());
        Icon icon;
        icon.kind = mark.kind;
        icon.color = mark.color;
        icon.size = mark.size;
        icon.at = toMap(at.position);
        // The difference is not wrapped: 10 on a map heading 350 gives -340, the same direction as
        // 20.
        icon.turn = headingOf(at.rotation) - (rotateWithHeading ? heading_ : 0.0f);
        // The larger coordinate counts because the map's edges form a square: (2, 0.5) has reach 2
        // and pins at (1, 0.25), in the same direction.
        const float reach = std::max(std::abs(icon.at.x), std::abs(icon.at.y));
        if (reach > 1.0f) {
            if (!mark.pinToEdge) {
                continue;
            }
            icon.at /= reach;
            icon.pinned = true;
        }
        icons_.push_back(icon);
    }
}

} // namespace fg
