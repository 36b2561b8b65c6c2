/*
 * Moves an upright capsule by casting it through the physics world and stopping a skin's width
 * short of what it hits. Each update() lets the input set the direction, turns the body and calls
 * move(), which clears overlaps, works out the fall and hands over to walkFrom() for the step up,
 * the sideways slide and the drop. grounded_ and fallSpeed_ carry over between moves: a grounded
 * walker is held to the ground within a step's height, while an airborne one gathers speed.
 */
#include "platform/character/CharacterController.h"

#include "platform/character/CharacterInput.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace fg {

namespace {

constexpr glm::vec3 kUp { 0.0f, 1.0f, 0.0f };
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
// Shorter movements count as none, which also keeps slide() from dividing by a length near zero.
constexpr float kTiny = 1e-5f;

bool finite(const glm::vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

glm::vec3 horizontalOf(const glm::vec3& v)
{
    return glm::vec3(v.x, 0.0f, v.z);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Shape
// ---------------------------------------------------------------------------------------------

float CharacterController::clampedRadius() const
{
    return std::isfinite(radius) ? std::max(radius, 0.01f) : 0.3f;
}

float CharacterController::halfSegment() const
{
    // A height of 1.8 and a radius of 0.3 give 0.6. A height below twice the radius gives 0, which
    // makes the capsule a sphere.
    const float r = clampedRadius();
    const float h = std::isfinite(height) ? height : 2.0f * r;
    return std::max(0.0f, h * 0.5f - r);
}

UprightCapsule CharacterController::capsuleAt(const glm::vec3& capsuleCenter) const
{
    return UprightCapsule { capsuleCenter, clampedRadius(), halfSegment() };
}

glm::vec3 CharacterController::capsuleCenter() const
{
    const Transform& t = transform();
    // The offset turns with the object, but the capsule itself stays upright.
    return t.position() + t.rotation() * center;
}

bool CharacterController::containsPoint(const glm::vec3& worldPoint) const
{
    const glm::vec3 c = capsuleCenter();
    const float half = halfSegment();
    const float r = clampedRadius();
    // The closest point on the capsule's axis: the point is inside when it lies within one radius
    // of it, which covers the sides and both round ends.
    const glm::vec3 nearest(c.x, std::clamp(worldPoint.y, c.y - half, c.y + half), c.z);
    const glm::vec3 d = worldPoint - nearest;
    return glm::dot(d, d) <= r * r;
}

std::unique_ptr<btCollisionShape> CharacterController::makeShape(const glm::vec3&) const
{
    // Bullet wants the distance between the two sphere centres, not the full height: 1.2 for a
    // height of 1.8 and a radius of 0.3.
    return std::make_unique<btCapsuleShape>(clampedRadius(), 2.0f * halfSegment());
}

float CharacterController::volume(const glm::vec3&) const
{
    const float r = clampedRadius();
    return 4.18879f * r * r * r + 3.14159265f * r * r * 2.0f * halfSegment();
}

// ---------------------------------------------------------------------------------------------
// Walking
// ---------------------------------------------------------------------------------------------

void CharacterController::setMoveDirection(const glm::vec3& direction)
{
    // Only lengths above 1 are scaled down, so a half-pushed stick still walks slowly: (3, 5, 4)
    // becomes (0.6, 0, 0.8), while (0.5, 0, 0) stays.
    glm::vec3 d = finite(direction) ? horizontalOf(direction) : glm::vec3(0.0f);
    const float len = glm::length(d);
    if (len > 1.0f) {
        d /= len;
    }
    moveDirection_ = d;
}

void CharacterController::update()
{
    // A long frame is cut to kMaxStep, so a hitch slows the walk instead of causing one large
    // jump. The negated test below also rejects NaN.
    const float dt = std::min(engine().time().deltaTime(), kMaxStep);
    if (!(dt > 0.0f)) {
        return;
    }
    // The input on this object speaks first, whichever of the two updates first.
    if (const auto* input = object().getComponent<CharacterInput>(); input && input->isActiveAndEnabled()) {
        input->drive(*this);
    }
    const float walkSpeed = std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f;
    turnTowards(moveDirection_, dt);
    move(moveDirection_ * walkSpeed * dt, dt);
}

void CharacterController::onDisable()
{
    Collider::onDisable();
    // Cleared so that a controller enabled again does not resume an old walk or fall.
    moveDirection_ = glm::vec3(0.0f);
    velocity_ = glm::vec3(0.0f);
    fallSpeed_ = 0.0f;
    grounded_ = false;
}

void CharacterController::turnTowards(const glm::vec3& direction, float dt)
{
    if (glm::length(direction) < 1e-3f) {
        return;
    }
    Transform& t = transform();
    const float target = std::atan2(direction.x, direction.z);
    const glm::vec3 f = t.forward();
    const float current = std::atan2(f.x, f.z);
    float diff = target - current;
    // Wraps the difference so the turn takes the short way round: from 170 to -170 degrees the raw
    // -340 becomes +20.
    diff = std::remainder(diff, 6.2831853f);
    const float rate = std::isfinite(turnSpeed) ? std::max(turnSpeed, 0.0f) : 0.0f;
    const float maxTurn = glm::radians(rate) * dt;
    // Limits the turn without overshooting: 360 degrees per second over 1/60 s allows at most 6
    // degrees.
    const float turn = std::clamp(diff, -maxTurn, maxTurn);
    // Upright, on the new heading.
    t.setRotation(glm::angleAxis(current + turn, kUp));
}

void CharacterController::teleport(const glm::vec3& position)
{
    // Nothing is swept on the way. The walker arrives airborne and at rest, so the next move() has
    // to find the ground again.
    transform().setPosition(position);
    fallSpeed_ = 0.0f;
    grounded_ = false;
    velocity_ = glm::vec3(0.0f);
}

void CharacterController::teleport(const glm::vec3& position, const glm::vec3& eulerDegrees)
{
    transform().setEulerAngles(eulerDegrees);
    teleport(position);
}

void CharacterController::move(const glm::vec3& displacement, float dt)
{
    if (!finite(displacement) || !(dt > 0.0f) || !std::isfinite(dt)) {
        return;
    }
    Transform& t = transform();
    // The rotation does not change during a move, so this one offset converts between the object's
    // position and the capsule centre `c` at both ends.
    const glm::vec3 offset = t.rotation() * center;
    const glm::vec3 start = t.position() + offset;
    glm::vec3 c = start;
    PhysicsWorld* physics = isActiveAndEnabled() ? engine().service<PhysicsWorld>() : nullptr;
    if (!physics) {
        // Nothing to walk on: the walk goes through, nothing falls.
        t.setPosition(t.position() + displacement);
        velocity_ = displacement / dt;
        return;
    }

    depenetrate(*physics, c);
    const float g = -physics->gravity().y;
    if (grounded_) {
        fallSpeed_ = 0.0f;
    } else {
        // Speed is updated before it is used: from rest, with gravity 10 and a step of 0.1 s, it
        // becomes 1 and the fall is 0.1.
        fallSpeed_ = std::min(fallSpeed_ + g * dt, kMaxFallSpeed);
    }
    // A downward part of the displacement adds to the fall. walkFrom() uses this value only for an
    // airborne walker.
    const float fall = fallSpeed_ * dt + std::max(-displacement.y, 0.0f);
    const glm::vec3 horizontal = horizontalOf(displacement);
    const bool step = grounded_ && stepOffset > 0.0f && glm::length(horizontal) > kTiny;
    if (displacement.y > 0.0f) {
        c.y += freeDistance(*physics, c, kUp, displacement.y);
    }
    // Kept so that a failed step can be walked again from the same point. The second call passes
    // no step and therefore cannot fail, so its result is not needed.
    const glm::vec3 before = c;
    if (!walkFrom(*physics, c, horizontal, fall, step)) {
        c = before;
        walkFrom(*physics, c, horizontal, fall, false);
    }
    t.setPosition(c - offset);
    // Measured from the distance really covered, so a walker held by a wall reports almost no
    // speed, whatever was asked for.
    velocity_ = (c - start) / dt;
}

bool CharacterController::walkFrom(
    PhysicsWorld& physics, glm::vec3& c, const glm::vec3& horizontal, float fall, bool step)
{
    // grounded_ is overwritten below, while the later choices depend on how the walk began.
    const bool wasGrounded = grounded_;
    const float stepUp = std::isfinite(stepOffset) ? std::max(stepOffset, 0.0f) : 0.0f;
    // 2. Up by the step.
    float up = 0.0f;
    if (step) {
        // A low ceiling shortens the lift, and the way down takes back this same amount.
        up = freeDistance(physics, c, kUp, stepUp);
        c.y += up;
    }
    // 3. Sideways.
    c = slide(physics, c, horizontal, true);
    // 4. Down: back to the ground, or the fall.
    const float skin = std::max(skinWidth, 1e-4f);
    // After a full step of 0.3 a grounded walker looks 0.6 down: 0.3 to undo the lift and 0.3 to
    // follow stairs or slopes downwards. An airborne one has not stepped, so this is just its
    // fall.
    const float down = up + (wasGrounded ? stepUp : std::max(fall, 0.0f));
    if (!(down > kTiny)) {
        grounded_ = false;
        return true;
    }
    const std::optional<RaycastHit> hit = physics.capsuleCast(capsuleAt(c), -kUp, down + skin, this);
    if (!hit) {
        // Off an edge: undo the step and start falling.
        c.y -= wasGrounded ? up : down;
        grounded_ = false;
        return true;
    }
    const float drop = std::max(0.0f, hit->distance - skin);
    const glm::vec3 landed = c - kUp * drop;
    // Never higher than a step above where the walk began (a round bottom reaches past it).
    const float feetBefore = c.y - up - halfSegment() - clampedRadius();
    // With the feet at 0, a step of 0.3 and a skin of 0.02, contacts up to 0.32 are accepted.
    // Without this, the lift plus the curve of the capsule's bottom could climb higher ledges.
    const bool withinStep = hit->point.y <= feetBefore + stepUp + skin;
    if (withinStep && isWalkable(physics, *hit, landed)) {
        c = landed;
        grounded_ = true;
        fallSpeed_ = 0.0f;
        return true;
    }
    if (step && up > 0.0f) {
        // Restored because the second walk reads it as its own starting state.
        grounded_ = wasGrounded;
        return false; // the step found steep ground: walk again without it
    }
    // Steep ground: slide down along it for what is left of the fall.
    c = landed;
    // In the air, a fall of 0.5 that touches after 0.2 leaves 0.3 to slide. A grounded walker gets
    // 0 here, so it only becomes airborne and slides from the next move on.
    const float left = std::max(0.0f, (wasGrounded ? 0.0f : down) - drop);
    glm::vec3 along = -kUp * left;
    // Removes the part that presses into the slope: 0.3 down on a normal of (0.8, 0.6, 0) becomes
    // (0.144, -0.192, 0).
    along -= hit->normal * glm::dot(along, hit->normal);
    c = slide(physics, c, along, false);
    grounded_ = false;
    // A walker that was on the ground starts the slide from rest, while one that was falling keeps
    // its speed.
    if (wasGrounded) {
        fallSpeed_ = 0.0f;
    }
    return true;
}

float CharacterController::freeDistance(
    PhysicsWorld& physics, const glm::vec3& c, const glm::vec3& direction, float distance) const
{
    if (!(distance > 0.0f)) {
        return 0.0f;
    }
    const float skin = std::max(skinWidth, 1e-4f);
    // The cast reaches one skin past the goal, so an obstacle just beyond it still keeps its gap:
    // for 0.3 with a skin of 0.02, a hit at 0.31 allows 0.29.
    const std::optional<RaycastHit> hit = physics.capsuleCast(capsuleAt(c), direction, distance + skin, this);
    return hit ? std::clamp(hit->distance - skin, 0.0f, distance) : distance;
}

glm::vec3 CharacterController::slide(
    PhysicsWorld& physics, glm::vec3 c, glm::vec3 displacement, bool upright) const
{
    const float skin = std::max(skinWidth, 1e-4f);
    glm::vec3 firstPlane(0.0f);
    bool havePlane = false;
    const glm::vec3 wished = displacement;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float len = glm::length(displacement);
        if (len < kTiny) {
            break;
        }
        const glm::vec3 dir = displacement / len;
        const std::optional<RaycastHit> hit = physics.capsuleCast(capsuleAt(c), dir, len + skin, this);
        if (!hit) {
            c += displacement;
            break;
        }
        const float travel = std::clamp(hit->distance - skin, 0.0f, len);
        c += dir * travel;
        glm::vec3 n = hit->normal;
        if (upright) {
            // Walking, everything counts as a wall: only the step lifts the walker.
            n = horizontalOf(n);
            const float nl = glm::length(n);
            // A level floor or ceiling has no sideways direction to slide along, so the walk ends
            // here.
            if (nl < 1e-4f) {
                break;
            }
            n /= nl;
        }
        displacement = dir * (len - travel);
        // Takes away the part that runs into the surface: (0.3, 0, 0.4) left against a wall facing
        // (-1, 0, 0) becomes (0, 0, 0.4).
        displacement -= n * glm::dot(displacement, n);
        // The second surface has turned the movement back into the first. When walking, both
        // normals are level, so their crease is vertical and nothing sideways remains: the walker
        // stops in the corner. On a steep slide the crease may still lead downwards.
        if (havePlane && glm::dot(displacement, firstPlane) < 0.0f) {
            // In a corner: only along the crease of the two planes.
            glm::vec3 crease = glm::cross(firstPlane, n);
            const float cl = glm::length(crease);
            if (cl < 1e-4f) {
                break;
            }
            crease /= cl;
            displacement = crease * glm::dot(displacement, crease);
        }
        // Never back against the wish (jitter in corners).
        if (glm::dot(displacement, wished) <= 0.0f) {
            break;
        }
        firstPlane = n;
        havePlane = true;
    }
    return c;
}

bool CharacterController::isWalkable(PhysicsWorld& physics, const RaycastHit& hit, const glm::vec3& c) const
{
    const float limit = std::clamp(std::isfinite(slopeLimit) ? slopeLimit : 45.0f, 0.0f, 90.0f);
    // The small allowance keeps a slope exactly at the limit walkable despite rounding: 45 degrees
    // needs about 0.706 instead of 0.707.
    const float minUp = std::cos(glm::radians(limit)) - 1e-3f;
    if (hit.normal.y >= minUp) {
        return true;
    }
    // The capsule's round bottom on an edge reports a tilted normal: look just past the edge,
    // away from the capsule's axis, for the flat top it stands on.
    const float bottomSphere = c.y - halfSegment();
    // A contact above the centre of the bottom sphere touches the capsule's side, so it cannot be
    // an edge underfoot.
    if (hit.point.y > bottomSphere) {
        return false;
    }
    glm::vec3 outward = horizontalOf(hit.point - c);
    const float ol = glm::length(outward);
    // Straight below the axis there is no outward direction to probe, so the tilted normal stands.
    if (ol < 1e-4f) {
        return false;
    }
    outward /= ol;
    // A tiny sphere starts 0.05 above the contact and 0.02 beyond it, then travels 0.1 down, so it
    // finds a top level with the edge but not a floor well below it.
    const UprightCapsule probe { hit.point + outward * 0.02f + kUp * 0.05f, 0.005f, 0.0f };
    const std::optional<RaycastHit> below = physics.capsuleCast(probe, -kUp, 0.1f, this);
    return below && below->normal.y >= minUp;
}

void CharacterController::depenetrate(PhysicsWorld& physics, glm::vec3& c) const
{
    const float skin = std::max(skinWidth, 1e-4f);
    CapsulePenetration found[4];
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        const int n = physics.capsuleOverlaps(capsuleAt(c), found, 4, this, PhysicsWorld::kAllLayers, 1e-3f);
        if (n == 0) {
            return;
        }
        // Only the first overlap is resolved in each pass, since moving out of it changes the
        // others, and then the query is repeated. A depth of 0.1 with a skin of 0.02 moves 0.11,
        // which leaves a small gap.
        c += found[0].push * (found[0].depth + skin * 0.5f);
    }
}

} // namespace fg
