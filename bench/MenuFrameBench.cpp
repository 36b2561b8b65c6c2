// Frame time of the menu scene in a window beside mission 1's, at 1280 x 720 and at a phone's
// 20:9 (1600 x 720): one iteration is one drawn and presented frame at quality 3 (medium).
// Needs a display (run it under xvfb-run). Target: the menu draws at mission 1's frame rate or
// better. Mission 1 runs with the autopilot, which walks the pilot to the plane and boards; the
// first two seconds of each scene are left out of the timing.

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
constexpr int kWarmUpFrames = 120;

// state.range(0): build index (0 the menu, 1 mission 1); state.range(1): window width.
void BM_WindowedFrame(benchmark::State& state)
{
    fg::registerAllTypes(fg::TypeRegistry::global());
    fg::Log::setStderr(false);
    std::ostringstream out;
    auto engine = std::make_unique<fg::Engine>();
    fg::installServices(*engine, false);
    fg::Autopilot::install(*engine).setEnabled(true);
    // A later launch with medium quality stored: the menu opens on its main screen and applies
    // preset 3, the device's default that mission 1 draws with.
    engine->prefs().setInt("FirstTime", 1);
    engine->prefs().setInt("FirstTimePanel", 1);
    engine->prefs().setInt("MediumQuality", 1);
    engine->scenes().setContentRoot(FG_CONTENT_DIR);
    if (engine->scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json")) {
        state.SkipWithError("no scene catalogue");
        return;
    }
    auto runner = std::make_unique<fg::WindowRunner>(*engine, out, out);
    fg::WindowRunOptions options;
    options.scene = static_cast<int>(state.range(0));
    options.window.vsync = false;
    options.window.width = static_cast<int>(state.range(1));
    options.window.height = 720;
    if (std::string error = runner->start(options); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) {
        runner->step(1.0f / 60.0f);
    }
    for (auto _ : state) {
        if (!runner->step(1.0f / 60.0f)) {
            state.SkipWithError("the window closed");
            break;
        }
    }
    state.counters["fps"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(state.range(0) == 0 ? "menu" : "mission 1");
}
BENCHMARK(BM_WindowedFrame)
    ->ArgsProduct({ { 0, 1 }, { 1280, 1600 } })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(300);
#endif

} // namespace

BENCHMARK_MAIN();
