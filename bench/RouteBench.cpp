// One headless frame (1/60 s) of a small plane flying a mission route of 30 checkpoint rings
// (chained as a scene chains them: one armed at a time), 10 stars and 20 zones of the kinds a
// flight passes through (boost hint, lever, minimap picture, crate rescue, on-air reset, the
// pilot's zones, a turn zone), all on its 900 m path, with the distance read-out and a swinging
// arrow. BM_RouteFrame/0 is the same frame with the plane alone; /1 - /0 is all the route adds,
// the engine's trigger tests against its volumes included (target for the route's logic: at most
// 20 µs a frame). At the end of the path the plane is put back at the start and the
// first ring is armed again.

#include "aircraft/Increasing_Mass.h"
#include "aircraft/SpeedBtn_Active.h"
#include "aircraft/Stoping_Plane.h"
#include "aircraft/Throttle_Interact.h"
#include "app/GameTypes.h"
#include "app/HeadlessRunner.h"
#include "hazards/CargoRescue_Script.h"
#include "hazards/Direction_Changing.h"
#include "hazards/Reset_PlaneOnAir.h"
#include "mission/Arrow_movement.h"
#include "mission/Check_Point.h"
#include "mission/Distanace_calculation.h"
#include "mission/MinimapFakeImg.h"
#include "mission/Star_TriggerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/scene/World.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr float kHeight = 400.0f;
constexpr float kStartZ = -3000.0f;
constexpr float kPathMetres = 900.0f;
constexpr float kSpeed = 60.0f;

fg::SceneObject& object(fg::World& world, const char* name, const glm::vec3& at, const char* tag = nullptr)
{
    fg::SceneObject& o = world.createObject(name);
    o.transform().setPosition(at);
    if (tag) {
        o.setTag(tag);
    }
    return o;
}

fg::BoxCollider& volume(fg::SceneObject& o, const glm::vec3& size)
{
    auto& box = o.addComponent<fg::BoxCollider>();
    box.size = size;
    box.trigger = true;
    return box;
}

glm::vec3 onPath(float metres)
{
    return { 0.0f, kHeight, kStartZ + metres };
}

struct Route {
    std::vector<fg::SceneObject*> rings;
};

Route buildRoute(fg::World& world)
{
    Route route;
    fg::SceneObject& sound = object(world, "Sound", glm::vec3(0.0f));
    auto& source = sound.addComponent<fg::AudioSource>();
    source.playOnWake = false;
    for (int i = 0; i < 30; ++i) {
        fg::SceneObject& ring = object(world, "Ring", onPath(20.0f + 29.0f * static_cast<float>(i)));
        volume(ring, { 20.0f, 20.0f, 6.0f });
        auto& check = ring.addComponent<fg::Check_Point>();
        check.Circle = &object(world, "Circle", glm::vec3(0.0f));
        check.rectangleOutline = &object(world, "Outline", glm::vec3(0.0f));
        check.Source = &source;
        check.Clip = "ring";
        if (!route.rings.empty()) {
            route.rings.back()->getComponent<fg::Check_Point>()->NextCheckPoint = &ring;
        }
        route.rings.push_back(&ring);
    }
    for (int i = 0; i < 10; ++i) {
        fg::SceneObject& star = object(world, "Star", onPath(35.0f + 87.0f * static_cast<float>(i)));
        volume(star, { 12.0f, 12.0f, 12.0f });
        auto& pick = star.addComponent<fg::Star_TriggerScript>();
        pick.Star = &object(world, "Body", glm::vec3(0.0f));
        pick.Source = &source;
        pick.Clip = "star";
    }
    fg::SceneObject& canvas = object(world, "Lever", glm::vec3(0.0f), "Throttle");
    auto& lever = canvas.addComponent<fg::Scrollbar>();
    fg::SceneObject& parked = object(world, "Parked", { 500.0f, 0.0f, 0.0f });
    auto& parkedBody = parked.addComponent<fg::Rigidbody>();
    parkedBody.gravity = false;
    for (int i = 0; i < 20; ++i) {
        fg::SceneObject& zone = object(world, "Zone", onPath(10.0f + 44.0f * static_cast<float>(i)));
        volume(zone, { 60.0f, 60.0f, 30.0f });
        switch (i % 10) {
        case 0:
            zone.addComponent<fg::SpeedBtn_Active>();
            break;
        case 1:
            zone.addComponent<fg::Throttle_Interact>().Scroll_bar = &lever;
            break;
        case 2:
            zone.addComponent<fg::MinimapFakeImg>().MinimapFakeImge
                = &object(world, "Picture", glm::vec3(0.0f));
            break;
        case 3:
            zone.addComponent<fg::CargoRescue_Script>().Btn_Rescue
                = &object(world, "Button", glm::vec3(0.0f));
            break;
        case 4:
            zone.addComponent<fg::Reset_PlaneOnAir>().Reset_Position = &parked;
            break;
        case 5:
            zone.addComponent<fg::Stoping_Plane>().Plane_rg = &parkedBody;
            break;
        case 6:
            zone.addComponent<fg::Increasing_Mass>().Plane_rg = &parkedBody;
            break;
        case 7:
            zone.addComponent<fg::Direction_Changing>().SmallPlane = &parked;
            break;
        case 8:
            zone.addComponent<fg::Throttle_Interact>().Scroll_bar = &lever;
            break;
        default:
            zone.addComponent<fg::MinimapFakeImg>();
            break;
        }
    }
    object(world, "Goal", { 0.0f, 0.0f, 5000.0f }, "FinalTarget");
    object(world, "DistanceText", glm::vec3(0.0f), "DistanceText").addComponent<fg::Text>();
    auto& bar = object(world, "DistanceBar", glm::vec3(0.0f), "DistanceSlider").addComponent<fg::Slider>();
    bar.setMax(5000.0f);
    auto& arrow = object(world, "Arrow", glm::vec3(0.0f)).addComponent<fg::Arrow_movement>();
    arrow.var2 = { 0.0f, 10.0f, 0.0f };
    return route;
}

/// Puts the plane back at the start and arms the first ring; returns the rings passed since the last start.
int restart(fg::Rigidbody& body, Route& route)
{
    int passed = 0;
    for (const fg::SceneObject* ring : route.rings) {
        passed += ring->getComponent<fg::BoxCollider>()->enabled() ? 0 : 1;
    }
    body.setPosition(onPath(0.0f));
    body.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    body.setVelocity({ 0.0f, 0.0f, kSpeed });
    body.setAngularVelocity(glm::vec3(0.0f));
    // Held on the line through the rings: the flight model still flies, only sideways, up and
    // down and the turns are locked.
    body.setFreezeMask(fg::Rigidbody::kFreezeAll & ~fg::Rigidbody::kFreezePositionZ);
    for (std::size_t i = 0; i < route.rings.size(); ++i) {
        route.rings[i]->setActive(i == 0);
        route.rings[i]->getComponent<fg::BoxCollider>()->setEnabled(true);
    }
    return passed;
}

void BM_RouteFrame(benchmark::State& state)
{
    const bool withRoute = state.range(0) != 0;
    fg::registerAllTypes(fg::TypeRegistry::global());
    fg::Engine engine;
    fg::addPhysics(engine);
    engine.scenes().setContentRoot(FG_CONTENT_DIR);
    if (auto error = engine.scenes().loadFileNow(FG_CONTENT_DIR "/prefabs/planes/SmallPlane0.json")) {
        state.SkipWithError(error->describe().c_str());
        return;
    }
    fg::World& world = engine.world();
    fg::SceneObject& land = object(world, "Land", { -5000.0f, 0.0f, -5000.0f });
    auto& field = land.addComponent<fg::TerrainCollider>();
    field.resolution = 2;
    field.size = { 10000.0f, 1.0f, 10000.0f };
    for (const char* tag : { "SpeedText", "MaxAltitude", "SpeedometerNeedle", "Altitude" }) {
        object(world, tag, glm::vec3(0.0f), tag).addComponent<fg::Text>();
    }
    fg::SceneObject* plane = world.find("/SmallPlane0");
    Route route;
    if (withRoute) {
        route = buildRoute(world);
        plane->addComponent<fg::Distanace_calculation>();
    }
    auto* body = plane->getComponent<fg::Rigidbody>();
    restart(*body, route);
    engine.runFrame(0.0f); // start-up

    // A plane slowed down by its drag gets a minute and a half for the path at most.
    constexpr long kMaxLapFrames = 90 * 60;
    long frame = 0;
    long laps = 0;
    long ringsPassed = 0;
    for (auto _ : state) {
        if (++frame == kMaxLapFrames || body->position().z > onPath(kPathMetres).z) {
            frame = 0;
            state.PauseTiming();
            ringsPassed += restart(*body, route);
            ++laps;
            engine.runFrame(0.0f);
            state.ResumeTiming();
        }
        engine.runFrame(fg::HeadlessRunner::kFrameSeconds);
    }
    benchmark::DoNotOptimize(body->position());
    // A lap that does not pass every ring is not the flight measured here.
    state.counters["rings_per_lap"]
        = laps ? static_cast<double>(ringsPassed) / static_cast<double>(laps) : 0.0;
}
BENCHMARK(BM_RouteFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
