// Engine core: tag lookup, an idle frame, delayed calls.
#include "platform/core/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

#include <benchmark/benchmark.h>

namespace {

class Idle : public fg::Behaviour {
public:
    int calls = 0;
    void tick() { ++calls; }
    static void reflect(fg::TypeBuilder<Idle>& t)
    {
        t.name("BenchIdle").base<fg::Behaviour>();
        t.op("tick", &Idle::tick);
    }
};

// First active object with a tag among 10,000 objects (100 tags; the wanted one made last, and
// the earlier objects with that tag inactive, so a scan would be slow).
void firstActiveWithTag(benchmark::State& state)
{
    fg::Engine engine;
    fg::World& world = engine.world();
    for (int i = 0; i < 10000; ++i) {
        fg::SceneObject& o = world.createObject("o" + std::to_string(i));
        o.setTag("Tag" + std::to_string(i % 100));
        if (i % 100 == 42 && i < 9900) {
            o.setActive(false);
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.findWithTag("Tag42"));
    }
}
BENCHMARK(firstActiveWithTag);

// One frame of 2,000 active objects, 500 of them with a behaviour that does nothing.
void idleFrame(benchmark::State& state)
{
    fg::Engine engine;
    fg::World& world = engine.world();
    for (int i = 0; i < 2000; ++i) {
        fg::SceneObject& o = world.createObject("o" + std::to_string(i));
        if (i % 4 == 0) {
            o.addComponent<Idle>();
        }
    }
    engine.runFrame(1.0f / 60.0f);
    for (auto _ : state) {
        engine.runFrame(1.0f / 60.0f);
    }
}
BENCHMARK(idleFrame)->Unit(benchmark::kMicrosecond);

// Scheduling 10,000 delayed calls over one second and running all of them.
void delayedCalls(benchmark::State& state)
{
    fg::Engine engine;
    auto& target = engine.world().createObject("t").addComponent<Idle>();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            engine.schedule(target, "tick", (i % 60) / 60.0);
        }
        for (int f = 0; f < 61; ++f) {
            engine.runFrame(1.0f / 60.0f);
        }
    }
    state.counters["calls"] = target.calls;
}
BENCHMARK(delayedCalls)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
