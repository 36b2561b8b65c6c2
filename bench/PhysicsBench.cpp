// One physics step of a busy scene: 60 dynamic bodies (boxes and spheres) on a 256 × 256
// height-field terrain of rolling hills a kilometre across (4 m cells, as a flight game's island
// has), with 40 static trigger volumes among them (target < 0.5 ms). Each iteration is one engine
// frame of exactly one fixed step, so it includes the fixedUpdate walk and the delivery of the
// step's trigger and collision events. Beside it, ray casts in the same scene.

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/scene/SceneObject.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kBodies = 60;
constexpr int kTriggers = 40;
constexpr int kTerrainResolution = 256;
constexpr float kTerrainSize = 1024.0f; // 4 m cells, an island a kilometre across

void buildScene(fg::Engine& engine)
{
    fg::World& world = engine.world();
    fg::SceneObject& land = world.createObject("Terrain");
    land.transform().setPosition({ -kTerrainSize * 0.5f, 0.0f, -kTerrainSize * 0.5f });
    auto& terrain = land.addComponent<fg::TerrainCollider>();
    terrain.resolution = kTerrainResolution;
    terrain.size = { kTerrainSize, 20.0f, kTerrainSize };
    terrain.generator = "hills";
    terrain.seed = 7;

    // Bodies on a grid in the middle of the field, dropped from above the hills.
    for (int i = 0; i < kBodies; ++i) {
        fg::SceneObject& o = world.createObject("Body" + std::to_string(i));
        const float x = static_cast<float>(i % 10) * 6.0f - 27.0f;
        const float z = static_cast<float>(i / 10) * 6.0f - 15.0f;
        o.transform().setPosition({ x, 25.0f + static_cast<float>(i % 3), z });
        o.transform().setEulerAngles({ static_cast<float>(i * 13), static_cast<float>(i * 7), 0.0f });
        if (i % 2) {
            o.addComponent<fg::BoxCollider>().size = { 1.0f, 0.8f, 1.6f };
        } else {
            o.addComponent<fg::SphereCollider>().radius = 0.6f;
        }
        auto& rb = o.addComponent<fg::Rigidbody>();
        rb.mass = 10.0f;
        rb.drag = 0.05f;
    }
    // Trigger volumes scattered across the same area, from the ground up.
    for (int i = 0; i < kTriggers; ++i) {
        fg::SceneObject& o = world.createObject("Zone" + std::to_string(i));
        const float x = static_cast<float>(i % 8) * 8.0f - 28.0f;
        const float z = static_cast<float>(i / 8) * 8.0f - 16.0f;
        o.transform().setPosition({ x, 10.0f, z });
        auto& box = o.addComponent<fg::BoxCollider>();
        box.size = { 4.0f, 20.0f, 4.0f };
        box.trigger = true;
    }
}

void BM_PhysicsStep(benchmark::State& state)
{
    fg::Engine engine;
    fg::addPhysics(engine);
    buildScene(engine);
    const float step = engine.time().fixedDeltaTime();
    // Let the bodies land so that the measured steps have contacts and overlaps.
    for (int i = 0; i < 150; ++i) {
        engine.runFrame(step);
    }
    for (auto _ : state) {
        engine.runFrame(step);
    }
    state.counters["bodies"] = static_cast<double>(engine.service<fg::PhysicsWorld>()->bodyCount());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// One physics step with the argument's number of fixed colliders that nothing moves (every fourth a
// trigger) on a 400 m grid, and one body flying along a gap between two rows of them, over and over.
// Bullet leaves the boxes of such colliders alone; what each still costs is the scene sync's check
// of whether it moved.
void BM_FixedColliders(benchmark::State& state)
{
    fg::Engine engine;
    fg::addPhysics(engine);
    fg::World& world = engine.world();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        fg::SceneObject& o = world.createObject("Fixed" + std::to_string(i));
        o.transform().setPosition({ static_cast<float>(i % 40) * 10.0f - 200.0f, 0.0f,
            static_cast<float>(i / 40) * 10.0f - 200.0f });
        auto& box = o.addComponent<fg::BoxCollider>();
        box.size = { 4.0f, 4.0f, 4.0f };
        box.trigger = i % 4 == 0;
    }
    fg::SceneObject& ball = world.createObject("Ball");
    const glm::vec3 start { -200.0f, 0.0f, 5.0f };
    ball.transform().setPosition(start);
    ball.addComponent<fg::SphereCollider>().radius = 1.0f;
    auto& rb = ball.addComponent<fg::Rigidbody>();
    rb.gravity = false;
    const float step = engine.time().fixedDeltaTime();
    engine.runFrame(step);
    rb.setVelocity({ 50.0f, 0.0f, 0.0f });
    for (auto _ : state) {
        engine.runFrame(step);
        if (rb.position().x > 200.0f) {
            rb.setPosition(start);
        }
    }
}
BENCHMARK(BM_FixedColliders)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Ray casts in the same scene with a 2 km runway box beside the bodies: short rays straight down
// onto the runway (as wheels cast them) for argument 0, rays from 100 m down onto the hills for 1.
void BM_Raycast(benchmark::State& state)
{
    fg::Engine engine;
    fg::PhysicsWorld& physics = fg::addPhysics(engine);
    buildScene(engine);
    fg::SceneObject& runway = engine.world().createObject("Runway");
    runway.transform().setPosition({ 200.0f, 30.0f, 0.0f });
    runway.addComponent<fg::BoxCollider>().size = { 40.0f, 1.0f, 2000.0f };
    const float step = engine.time().fixedDeltaTime();
    for (int i = 0; i < 150; ++i) {
        engine.runFrame(step);
    }
    const bool ontoRunway = state.range(0) == 0;
    constexpr int kRays = 64;
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRays; ++i) {
            const float along = static_cast<float>(i) * 29.0f - 900.0f;
            const glm::vec3 origin = ontoRunway
                ? glm::vec3(190.0f + static_cast<float>(i % 20), 30.8f, along)
                : glm::vec3(along * 0.5f, 100.0f, static_cast<float>(i % 8) * 37.0f - 150.0f);
            const auto hit = physics.raycast(origin, { 0.0f, -1.0f, 0.0f }, ontoRunway ? 0.6f : 200.0f);
            hits += hit ? 1 : 0;
            benchmark::DoNotOptimize(hit);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRays);
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * kRays);
}
BENCHMARK(BM_Raycast)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
