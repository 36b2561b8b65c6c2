// One headless frame (1/60 s, the headless runner's) of a scene with 1, 10, 50 or 100 small planes
// from their prefab, flying side by side 400 m over flat land beside a sea: every fixed step casts
// each plane's three wheel rays and its altitude probe. Targets: under 0.5 ms a frame with 100
// planes, and a cost per plane (the "per_plane" counter) that stays flat from 10 to 100. Each
// plane is put back at the start of its flight every five seconds so that it stays in the air.

#include "aircraft/AeroplaneController.h"
#include "app/GameTypes.h"
#include "app/HeadlessRunner.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>

#include <vector>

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

glm::vec3 startOf(int i)
{
    // Rows of ten, 40 m apart across and 60 m apart along the flight.
    return { static_cast<float>(i % 10) * 40.0f - 180.0f, 400.0f,
        static_cast<float>(i / 10) * 60.0f - 3000.0f };
}

void restart(fg::Rigidbody& body, int i)
{
    body.setPosition(startOf(i));
    body.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    body.setVelocity({ 0.0f, 0.0f, 60.0f });
    body.setAngularVelocity(glm::vec3(0.0f));
}

void BM_PlanesFrame(benchmark::State& state)
{
    const int planes = static_cast<int>(state.range(0));
    fg::registerAllTypes(fg::TypeRegistry::global());
    fg::Engine engine;
    fg::addPhysics(engine);
    engine.scenes().setContentRoot(FG_CONTENT_DIR); // the plane's prefab places prefabs of its own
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
    fg::SceneObject* first = world.find("/SmallPlane0");
    std::vector<fg::Rigidbody*> bodies { first->getComponent<fg::Rigidbody>() };
    for (int i = 1; i < planes; ++i) {
        fg::SceneObject& copy = world.instantiate(*first, startOf(i), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        bodies.push_back(copy.getComponent<fg::Rigidbody>());
    }
    for (int i = 0; i < planes; ++i) {
        restart(*bodies[static_cast<std::size_t>(i)], i);
    }
    engine.runFrame(0.0f); // start-up

    constexpr long kRestartFrames = 300;
    long frame = 0;
    for (auto _ : state) {
        if (++frame % kRestartFrames == 0) {
            state.PauseTiming();
            for (int i = 0; i < planes; ++i) {
                restart(*bodies[static_cast<std::size_t>(i)], i);
            }
            state.ResumeTiming();
        }
        engine.runFrame(fg::HeadlessRunner::kFrameSeconds);
    }
    benchmark::DoNotOptimize(bodies.front()->position());
    state.counters["planes"] = planes;
    state.counters["per_plane"] = benchmark::Counter(static_cast<double>(state.iterations()) * planes,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlanesFrame)->Arg(1)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
