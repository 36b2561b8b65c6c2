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

#include <sstream>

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

// Mission 1 at 1280 x 720, 3 s into an autopilot flight; each iteration redraws the minimap's
// ground picture and waits for the GL to finish it. The HUD redraws it every refreshSeconds
// (0.25 s: once in 15 frames at 60 Hz), so its cost per frame is this divided by 15.
void BM_MinimapPictureRedraw(benchmark::State& state)
{
    fg::registerAllTypes(fg::TypeRegistry::global());
    fg::Engine engine;
    fg::installServices(engine, true);
    fg::Autopilot::install(engine).setEnabled(true);
    engine.scenes().setContentRoot(FG_CONTENT_DIR);
    if (engine.scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json")) {
        state.SkipWithError("no catalogue");
        return;
    }
    std::ostringstream out;
    std::ostringstream err;
    fg::WindowRunner runner(engine, out, err);
    fg::WindowRunOptions options;
    options.scene = 1;
    options.window.vsync = false;
    if (const std::string error = runner.start(options); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 180; ++i) {
        runner.step(1.0f / 60.0f);
    }
    auto* map = engine.world().findFirst<fg::Minimap>();
    if (!map) {
        state.SkipWithError("mission 1 has no minimap");
        return;
    }
    map->refreshSeconds = 0.0f; // due at every call
    const glm::ivec2 pixels = runner.window()->drawableSize();
    for (auto _ : state) {
        runner.minimaps().render(engine, runner.renderer(), pixels);
        glFinish();
    }
    state.counters["redrawn"] = runner.minimaps().redrawnCount();
}
BENCHMARK(BM_MinimapPictureRedraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
