// A whole small-plane mission flown headless by the autopilot, from the scene load to the frozen
// level-clear dialogue, in frames of 1/60 s as the headless runner runs them; the argument is the
// mission's build index. The counter "realtime_x" is game seconds flown per second of wall time
// (target: 300 or more on one core).

#include "app/Autopilot.h"
#include "app/GameTypes.h"
#include "app/HeadlessRunner.h"
#include "app/Services.h"
#include "mission/GameControllerScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"

#include <benchmark/benchmark.h>

namespace {

constexpr long kMaxFrames = 60L * 600; // every mission's clock runs out by then

void BM_AutopilotMission(benchmark::State& state)
{
    const int mission = static_cast<int>(state.range(0));
    fg::registerAllTypes(fg::TypeRegistry::global());
    fg::Log::setStderr(false);
    double gameSeconds = 0.0;
    for (auto _ : state) {
        fg::Engine engine;
        fg::installServices(engine, true);
        fg::Autopilot::install(engine).setEnabled(true);
        engine.scenes().setContentRoot(FG_CONTENT_DIR);
        if (engine.scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json")
            || engine.scenes().loadIndexNow(mission)) {
            state.SkipWithError("the mission does not load");
            return;
        }
        long frames = 0;
        for (; frames < kMaxFrames; ++frames) {
            engine.runFrame(fg::HeadlessRunner::kFrameSeconds);
            const auto* game = engine.world().findFirst<fg::GameControllerScript>();
            if (game && game->currentState == fg::GameState::isLevelClear
                && engine.time().timeScale() == 0.0f) {
                break;
            }
        }
        if (frames == kMaxFrames) {
            state.SkipWithError("the autopilot did not clear the mission");
            return;
        }
        gameSeconds += static_cast<double>(frames) * fg::HeadlessRunner::kFrameSeconds;
    }
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["realtime_x"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutopilotMission)->DenseRange(1, 13)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
