// Small-plane mission 3 (the mountain valley) headless:
//  - BM_LoadMission: the scene load by build index and its first frame (the components' starts,
//    the navigation mesh of the valley for its deer and the taxiing plane), from a fresh engine,
//    beside mission 1 for comparison. Target: under 200 ms.
//  - BM_AutopilotMissionThree: the whole mission flown by the autopilot in the plane given as the
//    argument, from the load to the frozen level-clear dialogue, in frames of 1/60 s as the headless
//    runner runs them. "realtime_x" is game seconds flown per second of wall time (target: 300 or
//    more on one core).

#include "app/Autopilot.h"
#include "app/GameTypes.h"
#include "app/HeadlessRunner.h"
#include "app/Services.h"
#include "mission/GameControllerScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kMissionThree = 3;
constexpr long kMaxFrames = 60L * 430; // the clock runs out by then

std::unique_ptr<fg::Engine> makeEngine(bool autopilot)
{
    auto engine = std::make_unique<fg::Engine>();
    fg::installServices(*engine, true);
    if (autopilot) {
        fg::Autopilot::install(*engine).setEnabled(true);
    }
    engine->scenes().setContentRoot(FG_CONTENT_DIR);
    return engine;
}

void BM_LoadMission(benchmark::State& state)
{
    fg::registerAllTypes(fg::TypeRegistry::global());
    fg::Log::setStderr(false);
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = makeEngine(false);
        if (engine->scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json")) {
            state.SkipWithError("no catalogue");
            return;
        }
        state.ResumeTiming();
        if (engine->scenes().loadIndexNow(index)) {
            state.SkipWithError("the mission does not load");
            return;
        }
        engine->runFrame(fg::HeadlessRunner::kFrameSeconds);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadMission)->ArgName("index")->Arg(1)->Arg(kMissionThree)->Unit(benchmark::kMillisecond);

void BM_AutopilotMissionThree(benchmark::State& state)
{
    fg::registerAllTypes(fg::TypeRegistry::global());
    fg::Log::setStderr(false);
    double gameSeconds = 0.0;
    for (auto _ : state) {
        auto engine = makeEngine(true);
        engine->prefs().setInt("Airplane", static_cast<int>(state.range(0)));
        if (engine->scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json")
            || engine->scenes().loadIndexNow(kMissionThree)) {
            state.SkipWithError("mission 3 does not load");
            return;
        }
        long frames = 0;
        for (; frames < kMaxFrames; ++frames) {
            engine->runFrame(fg::HeadlessRunner::kFrameSeconds);
            const auto* game = engine->world().findFirst<fg::GameControllerScript>();
            if (game && game->currentState == fg::GameState::isLevelClear
                && engine->time().timeScale() == 0.0f) {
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
BENCHMARK(BM_AutopilotMissionThree)
    ->ArgName("plane")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
