// One step of the flight model for one plane (target < 5 us): `Move` with the heads-up read-outs
// and the altitude probe over a sea, then one physics step of the plane over flat land. The plane
// is a small plane from its prefab, in cruise with the sticks moving; it is put back at the start
// of its flight every ten seconds of flight so that it stays in the air.

#include "aircraft/AeroplaneController.h"
#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

void flatField(fg::World& world, const char* name, float height, int layer)
{
    fg::SceneObject& o = world.createObject(name);
    o.setLayer(layer);
    o.transform().setPosition({ -5000.0f, height, -5000.0f });
    auto& field = o.addComponent<fg::TerrainCollider>();
    field.resolution = 2;
    field.size = { 10000.0f, 1.0f, 10000.0f };
}

void hud(fg::World& world, const char* tag)
{
    fg::SceneObject& o = world.createObject(tag);
    o.setTag(tag);
    o.addComponent<fg::Text>();
}

void BM_MoveAndPhysicsStep(benchmark::State& state)
{
    fg::registerAllTypes(fg::TypeRegistry::global());
    fg::Engine engine;
    fg::PhysicsWorld& physics = fg::addPhysics(engine);
    if (auto error = engine.scenes().loadFileNow(FG_CONTENT_DIR "/prefabs/planes/SmallPlane0.json")) {
        state.SkipWithError(error->describe().c_str());
        return;
    }
    fg::World& world = engine.world();
    flatField(world, "Land", 0.0f, 0);
    flatField(world, "Sea", -2.0f, engine.assets().layer("Water"));
    for (const char* tag : { "SpeedText", "MaxAltitude", "SpeedometerNeedle", "Altitude" }) {
        hud(world, tag);
    }
    fg::SceneObject* plane = world.find("/SmallPlane0");
    auto* model = plane->getComponent<fg::AeroplaneController>();
    auto* body = plane->getComponent<fg::Rigidbody>();
    engine.runFrame(0.0f); // start-up
    const glm::vec3 startPosition { 0.0f, 400.0f, -3000.0f };
    const float step = engine.time().fixedDeltaTime();

    long i = 0;
    for (auto _ : state) {
        if (i % 500 == 0) {
            body->setPosition(startPosition);
            body->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            body->setVelocity({ 0.0f, 0.0f, 60.0f });
            body->setAngularVelocity(glm::vec3(0.0f));
        }
        const float t = static_cast<float>(i) * step;
        model->Move(0.3f * std::sin(t), 0.2f * std::sin(0.7f * t), 0.0f, 1.0f, false);
        physics.physicsStep(step);
        physics.afterPhysicsStep();
        ++i;
    }
    benchmark::DoNotOptimize(model->Altitude_int);
}
BENCHMARK(BM_MoveAndPhysicsStep);

} // namespace

BENCHMARK_MAIN();
