/*
 * Walks an object over a Detour navigation mesh. setDestination stores the goal and marks it
 * pending; findPath, run at once if the agent is live and the mesh ready, otherwise from update,
 * snaps both ends to the mesh and fills `corners_`; follow then advances along those corners and
 * writes the transform. `onMesh_` and `polyRef_` describe the same spot and must change together.
 * Mesh points lie `baseOffset` below the transform's position.
 */
#include "platform/nav/NavAgent.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/Navigation.h"
#include "platform/scene/SceneObject.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fg {

namespace {

constexpr int kMaxVisited = 16;
// An agent found this far from where it last walked was moved by other code: it looks again.
constexpr float kMovedAway = 1.0f;

bool finite(const glm::vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string describe(const glm::vec3& v)
{
    char text[96];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
        static_cast<double>(v.y), static_cast<double>(v.z));
    return text;
}

// Leaves height out; findPath judges the height difference separately.
float horizontalDistance(const glm::vec3& a, const glm::vec3& b)
{
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

} // namespace

Navigation* NavAgent::navigation() const
{
    return engine().service<Navigation>();
}

void NavAgent::awake()
{
    // Three floats a corner, the layout Detour writes. The buffers are sized once and reused by
    // each search.
    corners_.assign(static_cast<std::size_t>(kMaxCorners) * 3, 0.0f);
    polys_.assign(static_cast<std::size_t>(kMaxPathPolys), 0);
}

void NavAgent::setDestination(const glm::vec3& destination)
{
    if (!finite(destination)) {
        return;
    }
    destination_ = destination;
    destinationSet_ = true;
    // Set before the search is tried, so that update picks it up if the mesh is not ready yet.
    pending_ = true;
    if (!isActiveAndEnabled()) {
        return; // the path is found once the agent is live and the mesh is there
    }
    if (Navigation* nav = navigation(); nav && nav->ensureReady()) {
        findPath(*nav);
    }
}

void NavAgent::setDestinationField(glm::vec3 destination)
{
    // Writing the unchanged default through the field must not start a walk. Once a destination
    // has been set, even the same value searches again.
    if (!destinationSet_ && destination == destination_) {
        return;
    }
    setDestination(destination);
}

void NavAgent::resetPath()
{
    pending_ = false;
    hasPath_ = false;
    cornerCount_ = 0;
    nextCorner_ = 0;
    currentSpeed_ = 0.0f;
    velocity_ = glm::vec3(0.0f);
}

void NavAgent::onDisable()
{
    // Found again from wherever it is when it comes back.
    if (hasPath_) {
        pending_ = true;
    }
    hasPath_ = false;
    currentSpeed_ = 0.0f;
    velocity_ = glm::vec3(0.0f);
}

glm::vec3 NavAgent::corner(int i) const
{
    const std::size_t at = static_cast<std::size_t>(i) * 3;
    return glm::vec3(corners_[at], corners_[at + 1], corners_[at + 2]);
}

// Adds the way from `onMesh_` to the next corner and the legs after it: 3 to the corner and a last
// leg of 4 give 7. Lengths are in 3D, so slopes count.
float NavAgent::remainingDistance() const
{
    if (!hasPath_ || nextCorner_ >= cornerCount_) {
        return 0.0f;
    }
    float sum = glm::length(corner(nextCorner_) - onMesh_);
    for (int i = nextCorner_; i + 1 < cornerCount_; ++i) {
        sum += glm::length(corner(i + 1) - corner(i));
    }
    return sum;
}

// Returns false only when the agent itself is off the mesh. A destination that cannot be reached
// still gives a path, to a substitute point, and true.
bool NavAgent::findPath(Navigation& nav)
{
    if (corners_.empty()) {
        awake(); // set from code before the agent ever woke
    }
    dtNavMeshQuery& query = *nav.query();
    const dtQueryFilter& filter = nav.filter();
    // Half sizes of the search box: a cell size of 0.3 gives 2 across and 4 in height, a cell size
    // of 1.5 gives 3 and 6.
    const float reach = std::max(2.0f, 2.0f * nav.cellSize());
    const float extents[3] = { reach, 2.0f * reach, reach };
    const glm::vec3 at = transform().position() - glm::vec3(0.0f, baseOffset, 0.0f);
    dtPolyRef startRef = 0;
    float start[3];
    const float from[3] = { at.x, at.y, at.z };
    if (dtStatusFailed(query.findNearestPoly(from, extents, &filter, &startRef, start)) || startRef == 0) {
        if (!warnedOffMesh_) {
            Log::warning(
                "NavAgent on " + object().path() + ": not on the navigation mesh at " + describe(at));
            warnedOffMesh_ = true;
        }
        // Clearing this stops a search and its failure from repeating each frame; the agent then
        // waits for a new request.
        pending_ = false;
        hasPath_ = false;
        return false;
    }
    warnedOffMesh_ = false;

    // The end: the mesh nearest the destination, looking ever wider when there is none close.
    const float to[3] = { destination_.x, destination_.y, destination_.z };
    dtPolyRef endRef = 0;
    float end[3] = { start[0], start[1], start[2] };
    for (float scale : { 1.0f, 25.0f, 1000.0f }) {
        const float wide[3] = { extents[0] * scale, extents[1] * scale, extents[2] * scale };
        // Detour reports success even for an empty box, so the reference has to be checked as
        // well.
        if (dtStatusSucceed(query.findNearestPoly(to, wide, &filter, &endRef, end)) && endRef != 0) {
            break;
        }
    }
    int count = 0;
    if (endRef != 0) {
        query.findPath(startRef, endRef, start, end, &filter, polys_.data(), &count, kMaxPathPolys);
    }
    glm::vec3 target(end[0], end[1], end[2]);
    // Detour also succeeds with a path that stops short, so only a last polygon equal to `endRef`
    // proves arrival.
    const bool partial = endRef == 0 || count == 0 || polys_[static_cast<std::size_t>(count - 1)] != endRef;
    if (partial) {
        // The end lies apart from the agent's ground: walk to the reachable point nearest to it.
        dtPolyRef nearRef = 0;
        const glm::vec3 startPoint(start[0], start[1], start[2]);
        if (nav.nearestReachable(startRef, startPoint, destination_, nearRef, target)) {
            const float near[3] = { target.x, target.y, target.z };
            query.findPath(startRef, nearRef, start, near, &filter, polys_.data(), &count, kMaxPathPolys);
        }
        if (count == 0) {
            // Nothing to walk to: a path of just the start polygon keeps the agent where it is.
            polys_[0] = startRef;
            count = 1;
            target = startPoint;
        }
    }
    const float tolerance = std::max(0.5f, nav.cellSize());
    const float heightTolerance = std::max(2.0f, nav.settings.agentHeight + nav.cellSize());
    // Height is tested apart, so a point straight above or below on another floor counts as
    // unreachable: with agent height 2 and cell size 0.3 the limit is 2.3.
    const bool unreachable = partial || horizontalDistance(target, destination_) > tolerance
        || std::abs(target.y - destination_.y) > heightTolerance;
    // Warns once for a destination, however often the path to it is searched again.
    if (unreachable && !(warnedUnreachable_ && warnedFor_ == destination_)) {
        Log::warning("NavAgent on " + object().path() + ": destination " + describe(destination_)
            + " cannot be reached; going to the nearest reachable point " + describe(target));
        warnedUnreachable_ = true;
        warnedFor_ = destination_;
    }

    const float targetArray[3] = { target.x, target.y, target.z };
    int corners = 0;
    query.findStraightPath(
        start, targetArray, polys_.data(), count, corners_.data(), nullptr, nullptr, &corners, kMaxCorners);
    if (corners == 0) {
        corners_[0] = start[0];
        corners_[1] = start[1];
        corners_[2] = start[2];
        corners = 1;
    }
    cornerCount_ = corners;
    // The first corner is the start itself, so walking begins with the second when there is one.
    nextCorner_ = corners > 1 ? 1 : 0;
    pathEnd_ = target;
    onMesh_ = glm::vec3(start[0], start[1], start[2]);
    polyRef_ = startRef;
    hasPath_ = true;
    pending_ = false;
    return true;
}

void NavAgent::update()
{
    Navigation* nav = navigation();
    if (!nav || !nav->ensureReady()) {
        return;
    }
    const float dt = engine().time().deltaTime();
    // Comes before the time check, so a path is found even in a frame where no time passes.
    if (pending_) {
        findPath(*nav);
    }
    // follow divides by `dt`, so it must be above 0.
    if (!(dt > 0.0f)) {
        return;
    }
    if (!hasPath_) {
        velocity_ = glm::vec3(0.0f);
        currentSpeed_ = 0.0f;
        return;
    }
    const glm::vec3 at = transform().position() - glm::vec3(0.0f, baseOffset, 0.0f);
    // Smaller shifts by other code do not count: follow goes on from `onMesh_` and overwrites
    // them.
    if (horizontalDistance(at, onMesh_) > kMovedAway) {
        findPath(*nav);
        if (!hasPath_) {
            return;
        }
    }
    follow(*nav, dt);
}

void NavAgent::follow(Navigation& nav, float dt)
{
    const float remaining = remainingDistance();
    const float stopAt = std::isfinite(stoppingDistance) ? std::max(stoppingDistance, 0.0f) : 0.0f;
    if (remaining <= stopAt + 1e-4f) {
        currentSpeed_ = 0.0f;
        velocity_ = glm::vec3(0.0f);
        return;
    }
    const float accel = std::isfinite(acceleration) && acceleration > 0.0f ? acceleration : 1e-3f;
    float top = std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f;
    if (autoBraking) {
        // Slow down in time to stop at the stopping distance.
        top = std::min(top, std::sqrt(2.0f * accel * (remaining - stopAt)));
    }
    currentSpeed_ = std::min(top, currentSpeed_ + accel * dt);
    // Capped so that one long frame cannot carry the agent past the stopping distance.
    float step = std::min(currentSpeed_ * dt, remaining - stopAt);

    // Along the corners of the path.
    glm::vec3 p = onMesh_;
    // One step can round several corners: a step of 1 with the corner 0.3 away spends 0.3 and
    // takes 0.7 into the next leg.
    while (step > 1e-6f && nextCorner_ < cornerCount_) {
        const glm::vec3 c = corner(nextCorner_);
        const float d = glm::length(c - p);
        if (d <= step) {
            p = c;
            step -= d;
            ++nextCorner_;
        } else {
            p += (c - p) * (step / d);
            step = 0.0f;
        }
    }
    // On the surface of the mesh, at its height.
    dtNavMeshQuery& query = *nav.query();
    const float from[3] = { onMesh_.x, onMesh_.y, onMesh_.z };
    const float to[3] = { p.x, p.y, p.z };
    // Starts as the wanted point, which stands if the query fails.
    float result[3] = { p.x, p.y, p.z };
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    if (dtStatusSucceed(query.moveAlongSurface(
            polyRef_, from, to, &nav.filter(), result, visited, &visitedCount, kMaxVisited))
        && visitedCount > 0) {
        // The last polygon visited is the one the move ended in, and the next move starts from it.
        polyRef_ = visited[visitedCount - 1];
        float h = result[1];
        // moveAlongSurface does not fit the height to the surface, so it is looked up here.
        if (dtStatusSucceed(query.getPolyHeight(polyRef_, result, &h))) {
            result[1] = h;
        }
    }
    const glm::vec3 next(result[0], result[1], result[2]);
    turnTowards(next - onMesh_, dt);
    // Taken from the distance really covered, so sliding along an edge shows in it. It needs the
    // old `onMesh_`, as does the turn above.
    velocity_ = (next - onMesh_) / dt;
    onMesh_ = next;
    transform().setPosition(next + glm::vec3(0.0f, baseOffset, 0.0f));
    if (nextCorner_ >= cornerCount_ || remainingDistance() <= stopAt + 1e-4f) {
        // Without braking the speed is kept for now, so a destination set before the next update
        // is taken up at pace.
        currentSpeed_ = autoBraking ? 0.0f : currentSpeed_;
    }
}

void NavAgent::turnTowards(const glm::vec3& direction, float dt)
{
    // A tiny or purely vertical move has no usable heading.
    if (glm::length(glm::vec2(direction.x, direction.z)) < 1e-5f) {
        return;
    }
    Transform& t = transform();
    const float target = std::atan2(direction.x, direction.z);
    const glm::vec3 f = t.forward();
    const float current = std::atan2(f.x, f.z);
    // Brings the difference into -pi..pi for the shorter way round: from 170 to -170 degrees, -340
    // becomes +20.
    const float diff = std::remainder(target - current, 6.2831853f);
    const float rate = std::isfinite(angularSpeed) ? std::max(angularSpeed, 0.0f) : 0.0f;
    const float maxTurn = glm::radians(rate) * dt;
    // Builds the rotation from yaw alone, so any pitch or roll is dropped.
    t.setRotation(glm::angleAxis(current + std::clamp(diff, -maxTurn, maxTurn), glm::vec3(0.0f, 1.0f, 0.0f)));
}

} // namespace fg
