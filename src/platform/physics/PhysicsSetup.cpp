/*
 * Constructs a PhysicsWorld only when the engine's lookup returns null, and hands its ownership to
 * the engine.
 */
#include "platform/physics/PhysicsSetup.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace fg {

PhysicsWorld& addPhysics(Engine& engine)
{
    if (PhysicsWorld* existing = engine.service<PhysicsWorld>()) {
        return *existing;
    }
    return engine.addService(std::make_unique<PhysicsWorld>(engine));
}

} // namespace fg
