// Load time of the menu scene, headless: parse the file with its prefabs, build it and run its
// first frame (the menu's start-up with a fresh store). Target: under 150 ms.
#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "state/SceneCatalogue.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace fg::bench {
namespace {

void BM_LoadMenuScene(benchmark::State& state)
{
    registerAllTypes(TypeRegistry::global());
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
        if (auto error = engine->scenes().loadIndexNow(SceneCatalogue::kMenu)) {
            state.SkipWithError(error->describe().c_str());
            break;
        }
        engine->runFrame(1.0f / 60.0f);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadMenuScene)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace fg::bench

BENCHMARK_MAIN();
