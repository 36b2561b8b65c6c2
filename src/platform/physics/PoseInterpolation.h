#pragma once

#include "platform/scene/Transform.h"

namespace fg {

/// Smooth motion between physics steps. The physics runs at a fixed step (50 Hz) while the screen
/// runs at 60 Hz or more, so a body drawn at its last step pose moves by a whole step on some
/// frames and not at all on others: it judders. Everything that is drawn, heard or followed by a
/// camera asks here instead: a transform on or under a body is drawn where the body is between its
/// last two steps (see Rigidbody::interpolatedPose), carried along rigidly with it. Game logic
/// keeps reading the transforms themselves, which hold the step poses.
///
/// The drawn pose lags the step pose by up to one step (20 ms); a body that code moves (a reset, a
/// teleport) is drawn where it was put at once.
class PoseInterpolation {
public:
    /// The world pose `transform` is drawn at this frame; its own pose when no interpolating body
    /// carries it.
    static Transform::Pose drawPose(const Transform& transform);
};

} // namespace fg
