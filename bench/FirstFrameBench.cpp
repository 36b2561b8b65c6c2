// From nothing to mission 1's first frame in a 1280 x 720 window: the engine and its services,
// the window, GL, the shaders, the scene load and one drawn and presented frame, as the windowed
// game does them. Needs a display (run it under xvfb-run). Target: under 0.2 s.
// The process's own start (loading the program and its libraries) is not in it; the first
// iteration pays for what a process does once (SDL's and the driver's set-up).

#include "app/Autopilot.h"
#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

#if FG_HAS_WINDOW
#include "platform/window/WindowRunner.h"
#endif

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

namespace {

#if FG_HAS_WINDOW
constexpr int kMissionOne = 1;

void BM_FirstFrameMissionOne(benchmark::State& state)
{
    fg::registerAllTypes(fg::TypeRegistry::global());
    fg::Log::setStderr(false);
    std::ostringstream out;
    for (auto _ : state) {
        auto engine = std::make_unique<fg::Engine>();
        fg::installServices(*engine, false);
        fg::Autopilot::install(*engine).setEnabled(true);
        engine->scenes().setContentRoot(FG_CONTENT_DIR);
        if (engine->scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json")) {
            state.SkipWithError("no scene catalogue");
            return;
        }
        auto runner = std::make_unique<fg::WindowRunner>(*engine, out, out);
        fg::WindowRunOptions options;
        options.scene = kMissionOne;
        options.window.vsync = false;
        if (std::string error = runner->start(options); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        runner->step(1.0f / 60.0f);
        state.PauseTiming();
        runner.reset();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFrameMissionOne)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
#endif

} // namespace

BENCHMARK_MAIN();
