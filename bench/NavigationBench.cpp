// Walking and navigation:
//   - BM_NavMeshMissionOne: the navigation mesh of small-plane mission 1 (its 12 km terrain and
//     airports) built from the loaded scene, without the cache (target < 300 ms);
//   - BM_FiftyAgents: one frame of 50 agents walking between waypoints on a 200 m field with
//     obstacles, their updates only (target < 0.2 ms);
//   - BM_WalkerFrame: one frame of mission 1's walking pilot (its controller with its input),
//     walking in circles across the home airport.

#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/character/CharacterController.h"
#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kMissionOne = 1;
constexpr float kFrame = 1.0f / 60.0f;

// True only when both loads succeed: each returns something that tests true on an error, hence the
// negations. If the catalogue fails, the mission is not tried. Types and services are set up
// first, before the scene is read.
bool loadMissionOne(fg::Engine& engine)
{
    fg::registerAllTypes(fg::TypeRegistry::global());
    fg::installServices(engine, true);
    engine.scenes().setContentRoot(FG_CONTENT_DIR);
    return !engine.scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json")
        && !engine.scenes().loadIndexNow(kMissionOne);
}

void BM_NavMeshMissionOne(benchmark::State& state)
{
    fg::Engine engine;
    if (!loadMissionOne(engine)) {
        state.SkipWithError("mission 1 does not load");
        return;
    }
    fg::Navigation& nav = *engine.service<fg::Navigation>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(nav.build());
    }
    // Gathered after the timed loop, so the count costs the measurement nothing. Three indices
    // make a triangle: 9 indices count as 3.
    const fg::NavGeometry ground = nav.collectGround();
    state.counters["triangles"] = static_cast<double>(ground.triangles.size() / 3);
    state.counters["cell_m"] = nav.cellSize();
}
// Wall-clock time decides the iteration count, so work done on other threads would count as well.
BENCHMARK(BM_NavMeshMissionOne)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FiftyAgents(benchmark::State& state)
{
    fg::Engine engine;
    fg::addPhysics(engine);
    fg::Navigation& nav = fg::addNavigation(engine);
    fg::World& world = engine.world();
    fg::SceneObject& ground = world.createObject("Ground");
    // The box is 1 m high, so with its centre at -0.5 its top lies at height 0, where the
    // waypoints are.
    ground.transform().setPosition({ 0.0f, -0.5f, 0.0f });
    ground.addComponent<fg::BoxCollider>().size = { 200.0f, 1.0f, 200.0f };
    for (int i = 0; i < 24; ++i) {
        fg::SceneObject& rock = world.createObject("Rock" + std::to_string(i));
        // Six columns 30 m apart and four rows 40 m apart, centred on the field. The row needs the
        // whole-number division before the cast: rock 8 is in column 2, row 1, at x = -15, z =
        // -20.
        rock.transform().setPosition(
            { static_cast<float>(i % 6) * 30.0f - 75.0f, 1.5f, static_cast<float>(i / 6) * 40.0f - 60.0f });
        rock.transform().setEulerAngles({ 0.0f, static_cast<float>(i * 37), 0.0f });
        rock.addComponent<fg::BoxCollider>().size = { 8.0f, 3.0f, 4.0f };
    }
    // Built once the ground and rocks exist, and before any agent is added.
    if (!nav.build()) {
        state.SkipWithError("no navigation mesh");
        return;
    }
    std::vector<fg::NavAgent*> agents;
    std::vector<int> next;
    // Points on a circle of radius 85 m, inside the field's 100 m half width. Each is about 137.5
    // degrees on from the last, so a leg is some 158 m long and crosses the field among the rocks.
    auto waypoint = [](int k) {
        return glm::vec3(std::sin(static_cast<float>(k) * 2.39996f) * 85.0f, 0.0f,
            std::cos(static_cast<float>(k) * 2.39996f) * 85.0f);
    };
    for (int i = 0; i < 50; ++i) {
        fg::SceneObject& o = world.createObject("Deer" + std::to_string(i));
        o.transform().setPosition(waypoint(i * 7) * 0.5f);
        auto& agent = o.addComponent<fg::NavAgent>();
        agent.autoBraking = false; // as the waypoint walkers use them
        agents.push_back(&agent);
        // Agent 2 starts halfway out towards waypoint 14 and first heads for 15.
        next.push_back(i * 7 + 1);
    }
    engine.runFrame(kFrame);
    for (std::size_t i = 0; i < agents.size(); ++i) {
        agents[i]->setDestination(waypoint(next[i]));
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < agents.size(); ++i) {
            fg::NavAgent& agent = *agents[i];
            agent.update();
            // The distance is looked at only once the path is ready. An agent within 2 m gets its
            // next waypoint at once, so none stands idle, and the cost of asking for new paths is
            // part of the measured time.
            if (!agent.pathPending() && agent.remainingDistance() < 2.0f) {
                agent.setDestination(waypoint(++next[i]));
            }
        }
    }
    state.counters["agents"] = static_cast<double>(agents.size());
}
BENCHMARK(BM_FiftyAgents)->Unit(benchmark::kMicrosecond);

void BM_WalkerFrame(benchmark::State& state)
{
    fg::Engine engine;
    if (!loadMissionOne(engine)) {
        state.SkipWithError("mission 1 does not load");
        return;
    }
    // Mission 1 begins on foot: its pilot, walked by the stick through its input component.
    fg::CharacterController* walker = engine.world().findFirst<fg::CharacterController>();
    fg::VirtualInput* input = engine.service<fg::VirtualInput>();
    if (!walker || !input) {
        state.SkipWithError("mission 1 has no walking pilot");
        return;
    }
    // One second of mission time, outside the measurement.
    for (int i = 0; i < 60; ++i) {
        engine.runFrame(kFrame); // stands it on the ground
    }
    float heading = 0.0f;
    for (auto _ : state) {
        heading += 0.01f;
        // Sine and cosine keep the stick's deflection at length 1 while its direction turns. At
        // 0.01 rad per iteration a full circle takes about 628 iterations.
        input->setAxis("Horizontal", std::sin(heading));
        input->setAxis("Vertical", std::cos(heading));
        walker->update();
    }
    // A 0 means the walker ended the run off the ground, so the times may not be those of walking.
    state.counters["grounded"] = walker->isGrounded() ? 1.0 : 0.0;
}
BENCHMARK(BM_WalkerFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
