// What following and mapping cost:
//   - BM_FollowCameraFrame: the follow camera's work per frame (no window needed);
//   - in a 1280 x 720 window, mission 1 in flight under whatever GL the display gives (Mesa's
//     software renderer under xvfb-run; skipped without a display): one redraw of the minimap's
//     ground picture (BM_MinimapPictureRedraw), the widget's drawing each frame
//     (BM_MinimapPaint), and whole frames of the flight with the minimap on and off
//     (BM_MissionFrameMinimapCost; target: the minimap adds at most 1 ms per frame), and whole
//     frames with the living world on and off (BM_MissionFrameSceneryCost; target: within 10 %).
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
#include "platform/ui/UiSystem.h"
#include "platform/window/MinimapPainter.h"
#include "platform/window/WindowRunner.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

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
        engine.runFrame(kFrame);
    }
    for (auto _ : state) {
        follow.lateUpdate();
        benchmark::DoNotOptimize(eye.transform().position());
    }
}
BENCHMARK(BM_FollowCameraFrame)->Unit(benchmark::kMicrosecond);

// Mission 1 in a 1280 x 720 window in flight, opened once for the windowed benchmarks below
// (Google Benchmark calls each function more than once). The mission begins on foot: the
// autopilot walks the pilot to the plane, boards and takes off; those frames run without drawing
// (as the windowed tests do), then the flight is drawn from 30 m above the runway on.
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
        constexpr int kMaxFrames = 60 * 120;
        const fg::SceneObject* plane = nullptr;
        for (int i = 0; !plane; ++i) {
            if (i == kMaxFrames) {
                error = "the pilot never boarded";
                return;
            }
            engine.runFrame(kFrame);
            plane = engine.world().findWithTag("Plane");
        }
        const float runway = plane->transform().position().y;
        for (int i = 0; plane->transform().position().y < runway + 30.0f; ++i) {
            if (i == kMaxFrames) {
                error = "the plane never climbed out";
                return;
            }
            engine.runFrame(kFrame);
        }
        for (int i = 0; i < 60; ++i) {
            runner.step(kFrame);
        }
        map = engine.world().findFirst<fg::Minimap>();
        if (!map) {
            error = "mission 1 has no minimap";
        } else if (map->currentFollowed() != plane) {
            error = "the minimap does not follow the plane";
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
    state.counters["meshes"] = mission.runner.minimaps().meshesDrawn();
    mission.map->refreshSeconds = refresh;
}
BENCHMARK(BM_MinimapPictureRedraw)->Unit(benchmark::kMillisecond)->Iterations(300);

// The minimap widget's own drawing in the window, which happens every frame: an ImGui pass with
// only the map painted (the turned ground picture, the icons, the arrow), less the same pass with
// nothing painted, each waited for. Alternating the two in each iteration keeps them under the
// same load.
void BM_MinimapPaint(benchmark::State& state)
{
    MissionWindow& mission = MissionWindow::get();
    if (!mission.error.empty()) {
        state.SkipWithError(mission.error.c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    const fg::Minimap& map = *mission.map;
    fg::ScreenRect rect;
    float scale = 1.0f;
    for (const fg::UiSystem::Item& item : mission.engine.service<fg::UiSystem>()->drawList()) {
        if (item.widget == &map) {
            rect = item.rect;
            scale = item.scale;
        }
    }
    const fg::MinimapRenderer::Picture* picture = mission.runner.minimaps().picture(map);
    auto pass = [&](bool paint) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        // Both passes draw something, so that both pay the renderer's cost of a pass that draws
        // (in the game the rest of the HUD pays it).
        ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(2, 2), IM_COL32(0, 0, 0, 255));
        if (paint) {
            fg::MinimapPainter::paint(
                *ImGui::GetBackgroundDrawList(), map, rect.min, rect.max, picture, 0, scale);
        }
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        glFinish();
    };
    double with = 0.0;
    double without = 0.0;
    for (auto _ : state) {
        for (const bool paint : { true, false }) {
            const auto start = Clock::now();
            pass(paint);
            (paint ? with : without)
                += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["paint_ms"] = (with - without) / n;
    state.counters["pass_ms_without"] = without / n;
    state.counters["icons"] = map.iconCount();
    state.counters["picture"] = picture ? 1.0 : 0.0;
}
BENCHMARK(BM_MinimapPaint)->Unit(benchmark::kMillisecond)->Iterations(300);

double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// What the live minimap adds to a whole frame of the flight (simulation, scene, ground picture,
// HUD, present). Each iteration flies two blocks of 60 frames, one with the live map and one with
// the map off (fixed-picture mode without a picture: only its frame is drawn), in turn and in
// alternating order, so that both see the same stretch of the flight and the same load on the
// machine. A block is 1 s of frames, so the live map redraws its ground picture once in each, as
// in a steady flight. The cost is the median over the iterations of the difference between the
// two blocks of one iteration: a shared machine's load comes and goes, and the median ignores the
// blocks it hit (the mean is given too). Wall clock only: the software renderer's worker threads
// spin while they wait, so the process's processor time says little about its work.
void BM_MissionFrameMinimapCost(benchmark::State& state)
{
    MissionWindow& mission = MissionWindow::get();
    if (!mission.error.empty()) {
        state.SkipWithError(mission.error.c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    constexpr int kBlock = 60;
    double with = 0.0; // milliseconds of wall clock, all blocks
    double without = 0.0;
    std::vector<double> wallCost; // ms per frame, one per iteration
    int redraws = 0; // of the ground picture, with the live map
    int pairs = 0;
    for (auto _ : state) {
        double wall[2] = { 0.0, 0.0 }; // [off, on]
        for (const int turn : { 0, 1 }) {
            const bool on = (turn == 0) == (pairs % 2 == 0);
            mission.map->fixed = !on;
            glFinish();
            const auto start = Clock::now();
            for (int i = 0; i < kBlock; ++i) {
                mission.runner.step(kFrame);
                redraws += on ? mission.runner.minimaps().redrawnCount() : 0;
            }
            glFinish();
            wall[on ? 1 : 0] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        with += wall[1];
        without += wall[0];
        wallCost.push_back((wall[1] - wall[0]) / kBlock);
        ++pairs;
    }
    mission.map->fixed = false;
    const double frames = static_cast<double>(pairs) * kBlock;
    state.counters["frame_ms_on"] = with / frames;
    state.counters["frame_ms_off"] = without / frames;
    state.counters["minimap_ms"] = median(wallCost);
    state.counters["minimap_ms_mean"] = (with - without) / frames;
    state.counters["redraws_per_60"] = 60.0 * redraws / frames;
}
BENCHMARK(BM_MissionFrameMinimapCost)->Unit(benchmark::kMillisecond)->Iterations(30);

// What mission 1's living world (the /Scenery group: runway lights, turbines, windmill,
// helicopter, boats and buoys, balloon, fly-bys, walking deer and the taxiing plane) adds to a
// whole frame of the flight, measured as the minimap's cost above: blocks of 60 frames with the
// group on and switched off, in turn and in alternating order, the median of the differences.
// Target: within 10 % of the frame without it.
void BM_MissionFrameSceneryCost(benchmark::State& state)
{
    MissionWindow& mission = MissionWindow::get();
    if (!mission.error.empty()) {
        state.SkipWithError(mission.error.c_str());
        return;
    }
    fg::SceneObject* scenery = mission.engine.world().find("/Scenery");
    if (!scenery) {
        state.SkipWithError("mission 1 has no /Scenery");
        return;
    }
    using Clock = std::chrono::steady_clock;
    constexpr int kBlock = 60;
    double with = 0.0; // milliseconds of wall clock, all blocks
    double without = 0.0;
    std::vector<double> share; // the scenery's cost over the frame without it, one per iteration
    int pairs = 0;
    for (auto _ : state) {
        double wall[2] = { 0.0, 0.0 }; // [off, on]
        for (const int turn : { 0, 1 }) {
            const bool on = (turn == 0) == (pairs % 2 == 0);
            scenery->setActive(on);
            glFinish();
            const auto start = Clock::now();
            for (int i = 0; i < kBlock; ++i) {
                mission.runner.step(kFrame);
            }
            glFinish();
            wall[on ? 1 : 0] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        with += wall[1];
        without += wall[0];
        share.push_back(wall[0] > 0.0 ? (wall[1] - wall[0]) / wall[0] : 0.0);
        ++pairs;
    }
    scenery->setActive(true);
    const double frames = static_cast<double>(pairs) * kBlock;
    state.counters["frame_ms_on"] = with / frames;
    state.counters["frame_ms_off"] = without / frames;
    state.counters["scenery_pct"] = 100.0 * median(share);
    state.counters["scenery_pct_mean"] = without > 0.0 ? 100.0 * (with - without) / without : 0.0;
}
BENCHMARK(BM_MissionFrameSceneryCost)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

BENCHMARK_MAIN();
