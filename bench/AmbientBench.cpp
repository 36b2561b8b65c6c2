// What the living world costs per frame headless, in frames of 1/60 s:
//  - the crowd: 20 deer and 20 taxiing planes walking their loops on the navigation mesh, 10
//    balloons gliding along their points and 60 blinking runway lights (plus the deer's legs),
//    against the same ground with the crowd switched off;
//  - mission 1 as it starts (the plane on the runway, the clock running), with its scenery on and
//    off.

#include "app/GameTypes.h"
#include "app/HeadlessRunner.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"

#include <benchmark/benchmark.h>

namespace {

// Loads `file` (relative to the content folder or absolute), switches `group` off unless the
// benchmark's argument is 1, lets it settle for two seconds and then times single frames.
void runFrames(benchmark::State& state, const char* file, int buildIndex, const char* group)
{
    fg::registerAllTypes(fg::TypeRegistry::global());
    fg::Log::setStderr(false);
    fg::Engine engine;
    fg::installServices(engine, true);
    engine.scenes().setContentRoot(FG_CONTENT_DIR);
    if (engine.scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json")) {
        state.SkipWithError("the catalogue does not load");
        return;
    }
    const bool loadFailed = buildIndex >= 0 ? engine.scenes().loadIndexNow(buildIndex).has_value()
                                            : engine.scenes().loadFileNow(file).has_value();
    if (loadFailed) {
        state.SkipWithError("the scene does not load");
        return;
    }
    if (fg::SceneObject* o = engine.world().find(group); o && state.range(0) == 0) {
        o->setActive(false);
    }
    for (int i = 0; i < 120; ++i) {
        engine.runFrame(fg::HeadlessRunner::kFrameSeconds);
    }
    for (auto _ : state) {
        engine.runFrame(fg::HeadlessRunner::kFrameSeconds);
    }
}

void BM_CrowdFrame(benchmark::State& state)
{
    runFrames(state, FG_TEST_DATA "/fixtures/ambient/Crowd.json", -1, "/Crowd");
}
BENCHMARK(BM_CrowdFrame)->ArgName("crowd")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MissionOneFrame(benchmark::State& state)
{
    runFrames(state, nullptr, 1, "/Scenery");
}
BENCHMARK(BM_MissionOneFrame)->ArgName("scenery")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
