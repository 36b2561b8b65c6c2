#pragma once

// The Bullet world behind the physics service, with the parts of our own it runs on. Only the
// physics sources include this header.

#include "platform/physics/PairDispatcher.h"
#include "platform/physics/PairFilter.h"
#include "platform/physics/RayGrid.h"

#include <btBulletDynamicsCommon.h>
#include <glm/vec3.hpp>

#include <vector>

namespace fg {

struct PhysicsBackend {
    btDefaultCollisionConfiguration config;
    PairDispatcher dispatcher { &config };
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world { &dispatcher, &broadphase, &solver, &config };
    PairFilter filter;
    glm::vec3 gravity { 0.0f, -9.81f, 0.0f };
    // Rays look up the boxes they cross here rather than in Bullet's broadphase, whose tree holds
    // every body and trigger and costs more to walk the more there are.
    RayGrid rays;
    std::vector<int> rayCandidates; // scratch of one cast
};

} // namespace fg
