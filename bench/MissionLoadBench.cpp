// Load time of a mission scene, headless: parse the file with its prefabs, build it (the nav
// mesh of its walking animals included) and run its first frame, from a fresh store. The argument
// is the build index. Target: under 200 ms each.
#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace fg::bench {
namespace {

void BM_LoadMissionScene(benchmark::State& state)
{
    registerAllTypes(TypeRegistry::global());
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        installServices(*engine, true);
        engine->scenes().setContentRoot(FG_CONTENT_DIR);
        if (engine->scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json")) {
            state.SkipWithError("no catalogue");
            break;
        }
        state.ResumeTiming();
        if (auto error = engine->scenes().loadIndexNow(index)) {
            state.SkipWithError(error->describe().c_str());
            break;
        }
        engine->runFrame(1.0f / 60.0f);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadMissionScene)->Arg(1)->Arg(2)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace fg::bench

BENCHMARK_MAIN();
