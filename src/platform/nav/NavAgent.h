#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

#include <DetourNavMesh.h>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace fg {

class Navigation;

/// Walks its object on the navigation mesh to `destination`, along the shortest path round
/// walls and obstacles, keeping it on the ground. It speeds up at `acceleration` to `speed`, turns
/// towards its walk at `angularSpeed` and stops `stoppingDistance` short of the end; with
/// `autoBraking` it slows down in time to stop there, without it it arrives at full speed (for
/// walkers that send it on to the next waypoint before it stops).
///
/// Setting the destination (from code, a scene file or a scenario) finds the path at once when
/// the mesh is there, otherwise as soon as it is; until then `pathPending` is true. A destination
/// that cannot be reached sends the agent to the nearest point it can reach, with one warning.
/// `remainingDistance` is the length of the path still ahead (0 without one). Everything moves in
/// scaled time.
class NavAgent : public Behaviour {
public:
    /// Longest path, in polygons and in corners.
    static constexpr int kMaxPathPolys = 256;
    static constexpr int kMaxCorners = 64;

    float speed = 3.5f; ///< top speed, m/s, >= 0
    float angularSpeed = 120.0f; ///< turning speed, degrees per second, >= 0
    float acceleration = 8.0f; ///< m/s², > 0
    bool autoBraking = true;
    float stoppingDistance = 0.0f; ///< metres short of the destination it stops, >= 0
    float baseOffset = 0.0f; ///< height of the object's origin above the mesh, metres

    void awake() override;
    void update() override;
    void onDisable() override;

    const glm::vec3& destination() const { return destination_; }
    void setDestination(const glm::vec3& destination);
    /// Forgets the path; the agent stops.
    void resetPath();

    bool pathPending() const { return pending_; }
    bool hasPath() const { return hasPath_; }
    float remainingDistance() const;
    const glm::vec3& velocity() const { return velocity_; }
    /// The end of the path: the destination, or the nearest point to it the agent can reach.
    const glm::vec3& pathEnd() const { return pathEnd_; }

    static void reflect(TypeBuilder<NavAgent>& t);

private:
    template <class T> void ignoreWrite(T) { }

    /// The field's setter: a copy or a scene writing the value an agent with no destination
    /// already holds (the default) sends it nowhere.
    void setDestinationField(glm::vec3 destination);
    Navigation* navigation() const;
    bool findPath(Navigation& nav);
    void follow(Navigation& nav, float dt);
    glm::vec3 corner(int i) const;

    glm::vec3 destination_ { 0.0f };
    glm::vec3 pathEnd_ { 0.0f };
    glm::vec3 velocity_ { 0.0f };
    glm::vec3 onMesh_ { 0.0f }; // where the agent is on the mesh
    float currentSpeed_ = 0.0f;
    dtPolyRef polyRef_ = 0; // the polygon it stands on
    bool pending_ = false;
    bool destinationSet_ = false;
    bool hasPath_ = false;
    bool warnedOffMesh_ = false;
    bool warnedUnreachable_ = false;
    glm::vec3 warnedFor_ { 0.0f };
    std::vector<float> corners_; // x, y, z per corner; the first is where the path began
    int cornerCount_ = 0;
    int nextCorner_ = 0;
    std::vector<dtPolyRef> polys_; // scratch of a path search
};

inline void NavAgent::reflect(TypeBuilder<NavAgent>& t)
{
    t.name("NavAgent").base<Behaviour>();
    t.property<glm::vec3>("destination", &NavAgent::destination, &NavAgent::setDestinationField);
    t.field("speed", &NavAgent::speed);
    t.field("angularSpeed", &NavAgent::angularSpeed);
    t.field("acceleration", &NavAgent::acceleration);
    t.field("autoBraking", &NavAgent::autoBraking);
    t.field("stoppingDistance", &NavAgent::stoppingDistance);
    t.field("baseOffset", &NavAgent::baseOffset);
    // Read-only state: writes are refused.
    t.property<bool>("pathPending", &NavAgent::pathPending, &NavAgent::ignoreWrite<bool>);
    t.info().fields.back().set = [](Component&, const Value&) { return false; };
    t.property<bool>("hasPath", &NavAgent::hasPath, &NavAgent::ignoreWrite<bool>);
    t.info().fields.back().set = [](Component&, const Value&) { return false; };
    t.property<float>("remainingDistance", &NavAgent::remainingDistance, &NavAgent::ignoreWrite<float>);
    t.info().fields.back().set = [](Component&, const Value&) { return false; };
    t.property<glm::vec3>("velocity", &NavAgent::velocity, &NavAgent::ignoreWrite<glm::vec3>);
    t.info().fields.back().set = [](Component&, const Value&) { return false; };
    t.op("resetPath", &NavAgent::resetPath);
}

extern template const TypeInfo& TypeRegistry::add<NavAgent>();

} // namespace fg
