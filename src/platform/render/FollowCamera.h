#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/ObjectRef.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace fg {

/// The frame `offset` and `lookOffset` are given in.
enum class FollowSpace {
    Heading, ///< the target's compass heading: behind stays behind, the horizon stays level
    Target, ///< the target's own axes: the camera banks and climbs with it
    World, ///< world axes: a fixed direction from the target
};

/// A camera rig (on the camera's own object, not under the target) that follows `target` from
/// `offset` and keeps looking at it.
///
/// Every frame, after the updates, the place to be is the target's drawn pose (see
/// PoseInterpolation) plus `offset`; the rig moves towards it as a first-order lag with rate
/// `moveSpeed` (1/s: after 1 / moveSpeed seconds it has closed 63 % of a sudden gap). The lag is
/// solved exactly for a place that moves in a straight line over the frame, so the same flight
/// seen at 30, 60 or 144 frames per second gives the same camera pose (within millimetres). A
/// target at speed v trails the place by about v / moveSpeed, never by more than `maxLag`. The rig
/// then looks at the target (plus `lookOffset`) with the world's up, so the target stays in the
/// middle of the view at any speed.
///
/// When the target changes (a field write, `setTarget`, or `targetTag` finding another object) the
/// rig glides: it moves to the new place at `moveSpeed` and turns its gaze from the old target to
/// the new one at the same rate, rather than cutting. `snap` jumps instead. Scaled time drives it,
/// so a frozen game holds the camera still.
class FollowCamera : public Behaviour {
public:
    ObjectRef target; ///< what is followed; see `targetTag`
    float moveSpeed = 5.0f; ///< 1/s, >= 0 (0 holds the camera where it is)
    glm::vec3 offset { 0.0f, 4.0f, -17.0f }; ///< metres from the target, in `space`
    glm::vec3 lookOffset { 0.0f, 1.5f, 0.0f }; ///< metres from the target to the point looked at, in `space`
    FollowSpace space = FollowSpace::Heading;
    /// While `target` is empty, gone or inactive: the first active object with this tag (none
    /// when empty), looked up through the tag index each frame until there is one.
    std::string targetTag;
    float maxLag = 60.0f; ///< metres the camera may trail its place by, > 0

    /// Follows `object` from now on (null: `targetTag`, else nothing), gliding over.
    void setTarget(SceneObject* object) { target = object; }
    /// What is followed this frame: `target` when active, else the first active `targetTag` object.
    SceneObject* currentTarget() const;
    /// Jumps to the place and the gaze at once (after a cut or a teleport).
    void snap() { placed_ = false; }

    void onEnable() override;
    void lateUpdate() override;

    static void reflect(TypeBuilder<FollowCamera>& t);

private:
    /// The frame of the offsets for a target turned by `rotation`.
    glm::quat spaceRotation(const glm::quat& rotation);

    bool placed_ = false;
    bool gliding_ = false; // over to a new target: not held to maxLag
    Handle followed_; // the object followed last frame
    glm::vec3 position_ { 0.0f }; // the camera's place, as the lag leaves it
    glm::vec3 lastPlace_ { 0.0f }; // the place to be at the end of last frame
    glm::vec3 gazeError_ { 0.0f }; // from the point looked at to where the gaze still is
    glm::vec3 lastGaze_ { 0.0f };
    glm::quat heading_ { 1.0f, 0.0f, 0.0f, 0.0f }; // kept while the target points straight up or down
};

inline void FollowCamera::reflect(TypeBuilder<FollowCamera>& t)
{
    t.name("FollowCamera").base<Behaviour>();
    t.field("target", &FollowCamera::target);
    t.field("moveSpeed", &FollowCamera::moveSpeed);
    t.field("offset", &FollowCamera::offset);
    t.field("lookOffset", &FollowCamera::lookOffset);
    t.field("space", &FollowCamera::space, { "heading", "target", "world" });
    t.field("targetTag", &FollowCamera::targetTag);
    t.field("maxLag", &FollowCamera::maxLag);
    t.op("snap", &FollowCamera::snap);
}

extern template const TypeInfo& TypeRegistry::add<FollowCamera>();

} // namespace fg
