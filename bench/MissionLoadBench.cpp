// Loading a mission scene headless, as a level-clear or menu button does: the file parsed, its
// prefabs placed, the objects built and the first frame run (the components' start, the walking
// agents' navigation mesh). The argument is the mission's build index. Target: under 200 ms.
// A scene loaded again reuses its kept navigation mesh; each iteration has a fresh engine, so
// every load pays for its own.

#include "app/GameTypes.h"
#include "app/HeadlessRunner.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_MissionLoad(benchmark::State& state)
{
    fg::registerAllTypes(fg::TypeRegistry::global());
    fg::Log::setStderr(false);
    const int mission = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<fg::Engine>();
        fg::installServices(*engine, true);
        engine->scenes().setContentRoot(FG_CONTENT_DIR);
        if (engine->scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json")) {
            state.SkipWithError("the catalogue does not load");
            return;
        }
        state.ResumeTiming();
        if (engine->scenes().loadIndexNow(mission)) {
            state.SkipWithError("the mission does not load");
            return;
        }
        engine->runFrame(fg::HeadlessRunner::kFrameSeconds);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MissionLoad)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

BENCHMARK_MAIN();
