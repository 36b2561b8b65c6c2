// From nothing to mission 1's first frame in a 1280 x 720 window: the engine and its services,
// the window, GL, the shaders, the scene load and one drawn and presented frame, as the windowed
// game does them. Needs a display (run it under xvfb-run). Target: under 0.2 s.
// The process's own start (loading the program and its libraries) is not in it; the first
// iteration pays for what a process does once (SDL's and the driver's set-up).
// The argument says where mission 1's nav mesh comes from: 0 built at load, 1 baked with the
// build (the first run on a machine), 2 kept on disk by an earlier run.

#include "app/Autopilot.h"
#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/Navigation.h"
#include "platform/reflect/TypeRegistry.h"

#if FG_HAS_WINDOW
#include "platform/window/WindowRunner.h"
#endif

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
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
    const int mesh = static_cast<int>(state.range(0));
    std::string cache = (std::filesystem::temp_directory_path() / "fg-bench-XXXXXX").string();
    if (mesh == 2) {
        // An earlier run that kept the mesh.
        fg::Engine warm;
        fg::installServices(warm, true);
        warm.service<fg::Navigation>()->setBakedFolder("");
        warm.service<fg::Navigation>()->setCacheFolder(mkdtemp(cache.data()) ? cache : "");
        warm.scenes().setContentRoot(FG_CONTENT_DIR);
        if (warm.scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json")
            || warm.scenes().loadIndexNow(kMissionOne)
            || !warm.service<fg::Navigation>()->diskCache().enabled()) {
            state.SkipWithError("mission 1 does not load");
            return;
        }
    }
    for (auto _ : state) {
        auto engine = std::make_unique<fg::Engine>();
        fg::installServices(*engine, false);
        auto& navigation = *engine->service<fg::Navigation>();
        navigation.setBakedFolder(mesh == 1 ? FG_BAKED_NAVMESH_DIR : "");
        navigation.setCacheFolder(mesh == 2 ? std::filesystem::path(cache) : std::filesystem::path());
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
    if (mesh == 2) {
        std::error_code ignored;
        std::filesystem::remove_all(cache, ignored);
    }
}
BENCHMARK(BM_FirstFrameMissionOne)
    ->ArgName("mesh")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(8);
#endif

} // namespace

BENCHMARK_MAIN();
