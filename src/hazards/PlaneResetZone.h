#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace fg {

class Collider;

/// A zone that puts a stray plane back instead of ending the mission: when a "Plane" collider
/// enters, its plane is moved at once to the world position of `Reset_Position`, turned level onto
/// the zone's heading (the runway heading when `is_Runway` is set, the other one otherwise), and
/// its body is locked and freed again in the same step; "Collide " is logged. Velocity and the
/// flight state are left as they were. The three classes differ only in their two headings.
///
/// What moves is the plane the collider belongs to (its rigid body's object), so that a plane
/// built of several colliders moves as a whole; a collider without a body moves its own object.
class PlaneResetZone : public Behaviour {
public:
    ObjectRef Reset_Position; ///< the reset point; only its world position is used
    bool is_Runway = false; ///< the reset point is on the runway: the first of the two headings

    float runwayHeading() const { return runwayHeading_; }
    float otherHeading() const { return otherHeading_; }

    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeBuilder<PlaneResetZone>& t);

    /// Puts the plane of `other` at `position` on heading `headingDegrees`, level.
    static void resetPlane(
        Collider& other, const SceneObject& position, float headingDegrees, bool lockAndFree);

protected:
    PlaneResetZone(float runwayHeading, float otherHeading)
        : runwayHeading_(runwayHeading)
        , otherHeading_(otherHeading)
    {
    }

private:
    float runwayHeading_;
    float otherHeading_;
};

inline void PlaneResetZone::reflect(TypeBuilder<PlaneResetZone>& t)
{
    t.name("PlaneResetZone").base<Behaviour>();
    t.field("Reset_Position", &PlaneResetZone::Reset_Position);
    t.field("is_Runway", &PlaneResetZone::is_Runway);
}

extern template const TypeInfo& TypeRegistry::add<PlaneResetZone>();

} // namespace fg
