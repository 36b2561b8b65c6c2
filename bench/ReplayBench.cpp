// Replay costs: what the recorder adds to one frame of a mission with one physics step in it,
// with the stick moving every frame (target < 2 us per physics step; at 60 frames and 50 steps
// a second a step carries 1.2 frames' worth), and loading a recording of a five-minute flight,
// checksum and frame walk included (target < 10 ms).

#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"
#include "platform/reflect/TypeRegistry.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayInputWriter.h"
#include "replay/ReplayRecorder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

using namespace fg;

void BM_RecordFrameWithOneStep(benchmark::State& state)
{
    registerAllTypes(TypeRegistry::global());
    Engine engine;
    installServices(engine, true);
    ReplayRecorder& recorder = ReplayRecorder::install(engine, {});
    engine.scenes().mapIndex(4, FG_TEST_DATA "/fixtures/replay/WatchMission.json");
    if (engine.scenes().loadIndexNow(4) || !recorder.recording()) {
        state.SkipWithError("the fixture did not load");
        return;
    }
    VirtualInput& input = *engine.service<VirtualInput>();
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.01f;
        input.setAxis("Mouse X", std::sin(t));
        input.setAxis("Mouse Y", std::cos(t));
        input.setAxis("Horizontal", 0.2f * std::sin(3.0f * t));
        input.setAxis("Vertical", 1.0f);
        recorder.beginFrame();
        recorder.physicsStep(0.02f);
        recorder.endFrame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordFrameWithOneStep);

// A five-minute flight as the recorder writes it: every frame three axes move, a tap every
// two seconds, a pose every five steps.
ReplayFile fiveMinutes()
{
    ReplayFile f;
    f.buildIndex = 1;
    f.scene = "SmallPlane_Mission1.json";
    for (const std::string& key : ReplayRecorder::storeKeys()) {
        f.prefs.push_back({ key, 1 });
    }
    ReplayInputWriter w;
    ReplayFrame frame;
    const int frames = 5 * 60 * 60;
    for (int i = 0; i < frames; ++i) {
        frame.clear();
        frame.seconds = 1.0f / 60.0f;
        if (i == 0) {
            frame.newAxes = { "Mouse X", "Mouse Y", "Horizontal" };
        }
        const float t = static_cast<float>(i) / 60.0f;
        for (std::uint8_t a = 0; a < 3; ++a) {
            frame.axes.push_back({ a, ReplayInputWriter::quantize(std::sin(t + a)) });
        }
        if (i % 120 == 0) {
            frame.events.push_back({ ReplayEvent::Kind::Click, false, "/Hud/Controls/Camera", 0.0f });
        }
        w.append(frame);
    }
    f.input = w.bytes();
    f.frames = w.frames();
    f.steps = frames * 5 / 6;
    f.firstPoseStep = 1;
    for (std::uint32_t s = 0; s < f.steps; s += f.poseEvery) {
        const float x = static_cast<float>(s);
        f.poses.push_back({ { x, 100.0f, 2.0f * x }, glm::quat(1.0f, 0.0f, 0.0f, 0.0f) });
    }
    return f;
}

void BM_LoadFiveMinuteReplay(benchmark::State& state)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "fg-replay-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temp folder");
        return;
    }
    const std::filesystem::path file = std::filesystem::path(pattern) / "five.replay";
    if (!fiveMinutes().save(file).empty()) {
        state.SkipWithError("cannot write the replay");
        return;
    }
    for (auto _ : state) {
        ReplayFile::Loaded loaded = ReplayFile::load(file);
        if (!loaded.ok()) {
            state.SkipWithError(loaded.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
}
BENCHMARK(BM_LoadFiveMinuteReplay)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
