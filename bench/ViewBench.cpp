// What following and mapping cost: the follow camera's work per frame (no window needed), and the
// minimap's ground picture in the window (mission 1 under whatever GL the display gives, Mesa's
// software renderer under xvfb-run; skipped without a display).
#include "app/Autopilot.h"
#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/gl/GlHeaders.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/FollowCamera.h"
#include "platform/scene/World.h"
#include "platform/ui/Minimap.h"
#include "platform/window/WindowRunner.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>

namespace {

// One frame of a follow camera on a plane flying at 150 m/s: its lateUpdate alone.
void BM_FollowCameraFrame(benchmark::State& state)
{
    fg::Engine engine;
    fg::addPhysics(engine);
    fg::World& world = engine.world();
    fg::SceneObject& plane = world.createObject("Plane");
    auto& rb = plane.addComponent<fg::Rigidbody>();
    rb.gravity = false;
    rb.setVelocity({ 0.0f, 0.0f, 150.0f });
    fg::SceneObject& eye = world.createObject("Camera");
    eye.addComponent<fg::Camera>();
    auto& follow = eye.addComponent<fg::FollowCamera>();
    follow.target = &plane;
    for (int i = 0; i < 10; ++i) {
        engine.runFrame(1.0f / 60.0f);
    }
    for (auto _ : state) {
        follow.lateUpdate();
        benchmark::DoNotOptimize(eye.transform().position());
    }
}
BENCHMARK(BM_FollowCameraFrame)->Unit(benchmark::kMicrosecond);

// Mission 1 in a 1280 x 720 window, 3 s into an autopilot flight, opened once for the windowed
// benchmarks below (Google Benchmark calls each function more than once).
struct MissionWindow {
    MissionWindow()
        : runner(engine, out, err)
    {
        fg::registerAllTypes(fg::TypeRegistry::global());
        fg::installServices(engine, true);
        fg::Autopilot::install(engine).setEnabled(true);
        engine.scenes().setContentRoot(FG_CONTENT_DIR);
        if (engine.scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json")) {
            error = "no catalogue";
            return;
        }
        fg::WindowRunOptions options;
        options.scene = 1;
        options.window.vsync = false;
        if (error = runner.start(options); !error.empty()) {
            return;
        }
        for (int i = 0; i < 180; ++i) {
            runner.step(1.0f / 60.0f);
        }
        map = engine.world().findFirst<fg::Minimap>();
        if (!map) {
            error = "mission 1 has no minimap";
        }
    }
    static MissionWindow& get()
    {
        static MissionWindow window;
        return window;
    }

    fg::Engine engine;
    std::ostringstream out;
    std::ostringstream err;
    fg::WindowRunner runner;
    fg::Minimap* map = nullptr;
    std::string error;
};

// Each iteration redraws the minimap's ground picture and waits for the GL to finish it. The HUD
// redraws it every refreshSeconds (1 s) or after 0.3 ranges of flight (210 m), so about once in
// 60 frames at 60 Hz: its cost per frame is this divided by 60.
void BM_MinimapPictureRedraw(benchmark::State& state)
{
    MissionWindow& mission = MissionWindow::get();
    if (!mission.error.empty()) {
        state.SkipWithError(mission.error.c_str());
        return;
    }
    const float refresh = mission.map->refreshSeconds;
    mission.map->refreshSeconds = 0.0f; // due at every call
    const glm::ivec2 pixels = mission.runner.window()->drawableSize();
    for (auto _ : state) {
        mission.runner.minimaps().render(mission.engine, mission.runner.renderer(), pixels);
        glFinish();
    }
    state.counters["redrawn"] = mission.runner.minimaps().redrawnCount();
    mission.map->refreshSeconds = refresh;
}
BENCHMARK(BM_MinimapPictureRedraw)->Unit(benchmark::kMillisecond)->Iterations(300);

// Processor time of the whole process (every thread), in milliseconds: less swayed by the load of
// a shared machine than the wall clock.
double processMilliseconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// What the live minimap adds to a whole frame of the flight (simulation, scene, ground picture,
// HUD, present): each iteration flies 60 frames with the live map and 60 with only its frame
// drawn (fixed-picture mode without a picture), in turn, so that both see the same stretch of the
// flight and the same load on the machine. Back to the live map after 1 s the picture is due at
// once: one redraw in 60 frames, as in a steady flight.
void BM_MissionFrameMinimapCost(benchmark::State& state)
{
    MissionWindow& mission = MissionWindow::get();
    if (!mission.error.empty()) {
        state.SkipWithError(mission.error.c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    constexpr int kBlock = 60;
    double with = 0.0;
    double without = 0.0;
    double cpuWith = 0.0; // milliseconds of processor time, all threads (the GL's too)
    double cpuWithout = 0.0;
    int frames = 0;
    if (std::getenv("NOREDRAW")) { mission.map->refreshSeconds = 1e9f; }
    for (auto _ : state) {
        for (const bool on : { true, false }) {
            mission.map->fixed = !on;
            glFinish();
            const auto start = Clock::now();
            const double cpuStart = processMilliseconds();
            for (int i = 0; i < kBlock; ++i) {
                mission.runner.step(1.0f / 60.0f);
            }
            glFinish();
            (on ? with : without) += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            (on ? cpuWith : cpuWithout) += processMilliseconds() - cpuStart;
        }
        frames += kBlock;
    }
    mission.map->fixed = false;
    state.counters["frame_ms_with"] = with / frames;
    state.counters["frame_ms_without"] = without / frames;
    state.counters["minimap_ms"] = (with - without) / frames;
    state.counters["minimap_cpu_ms"] = (cpuWith - cpuWithout) / frames;
}
BENCHMARK(BM_MissionFrameMinimapCost)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
