#include "platform/core/Engine.h"

#include "platform/prefs/MemoryPreferences.h"
#include "platform/scene/Behaviour.h"

#include <algorithm>
#include <atomic>

namespace fg {

std::size_t Engine::nextServiceSlot()
{
    static std::atomic<std::size_t> next { 0 };
    return next.fetch_add(1);
}

Engine::Engine(EngineSettings settings)
    : settings_(settings)
    , prefs_(std::make_unique<MemoryPreferences>())
    , world_(std::make_unique<World>(*this))
    , scenes_(*this)
{
    time_.setFixedDeltaTime(settings.fixedStep);
}

Engine::~Engine()
{
    // The world goes first: its components may still talk to the services as they are freed.
    world_.reset();
}

void Engine::setPreferences(std::unique_ptr<Preferences> prefs)
{
    if (prefs) {
        prefs_ = std::move(prefs);
    }
}

std::unique_ptr<Preferences> Engine::swapPreferences(std::unique_ptr<Preferences> prefs)
{
    if (!prefs) {
        return nullptr;
    }
    std::swap(prefs, prefs_);
    return prefs;
}

ClockState Engine::clockState() const
{
    return { time_.scaledTime_, time_.realTime_, time_.accumulator_, time_.timeScale_ };
}

void Engine::restoreClock(const ClockState& clock)
{
    time_.scaledTime_ = clock.scaledTime;
    time_.realTime_ = clock.realTime;
    time_.accumulator_ = clock.accumulator;
    time_.setTimeScale(clock.timeScale);
}

bool Engine::schedule(Component& target, std::string_view op, double seconds)
{
    return scheduler_.schedule(target, op, time_.time(), seconds);
}

bool Engine::scheduleRepeating(Component& target, std::string_view op, double first, double period)
{
    return scheduler_.scheduleRepeating(target, op, time_.time(), first, period);
}

void Engine::startRoutine(Component& owner, RoutineRunner::Step step)
{
    routines_.start(owner, std::move(step));
}

// One frame, phase by phase. Tests and game code rely on this order:
//   1. input events (services' beginFrame)
//   2. finish a scene load that is done (asked for during the last frame)
//   3. `start` of behaviours that became live and have not started
//   4. physics steps while the scaled accumulator holds a fixed step: for each step every
//      `fixedUpdate`, the physics engine's step, then the trigger and collision callbacks
//   5. `update`
//   6. delayed calls that are due (by due time, then by order of scheduling)
//   7. frame routines
//   8. `lateUpdate`
//   9. deferred destroys
//  10. render (services' endFrame)
// A behaviour made live during a frame gets `awake`/`onEnable` at once and `start` before its
// first `fixedUpdate` or `update`.
void Engine::runFrame(float realSeconds)
{
    inFrame_ = true;
    if (frameLength_) {
        realSeconds = frameLength_(realSeconds);
    }
    realSeconds = std::max(0.0f, realSeconds);
    time_.realDelta_ = realSeconds;
    time_.scaledDelta_ = realSeconds * time_.timeScale_;
    time_.realTime_ += realSeconds;
    time_.scaledTime_ += time_.scaledDelta_;
    ++time_.frameCount_;
    World& world = *world_;

    // 1. Input.
    for (auto& s : services_) {
        s->beginFrame();
    }

    // 2. Scene load.
    if (scenes_.loadPending()) {
        inFrame_ = false; // the load runs between frames, as far as callbacks can tell
        scenes_.finishPendingLoad();
        inFrame_ = true;
    }

    // 3. Start.
    world.runPendingStarts();

    // 4. Physics steps.
    const double step = time_.fixedStep_;
    time_.accumulator_ += time_.scaledDelta_;
    int steps = 0;
    while (time_.accumulator_ + 1e-9 >= step) {
        if (steps == settings_.maxStepsPerFrame) {
            time_.accumulator_ = 0.0; // too far behind: drop the rest rather than spiral
            break;
        }
        time_.accumulator_ -= step;
        ++steps;
        time_.inFixedStep_ = true;
        world.forEachCalled(World::FrameCallback::FixedUpdate, [&](Behaviour& b) {
            if (!b.started_) {
                world.ensureStarted(b);
            }
            if (!(b.skips_ & Behaviour::kSkipsFixedUpdate) && b.isActiveAndEnabled()) {
                b.fixedUpdate();
            }
        });
        for (auto& s : services_) {
            s->physicsStep(static_cast<float>(step));
        }
        for (auto& s : services_) {
            s->afterPhysicsStep();
        }
        time_.inFixedStep_ = false;
    }

    // 5. Update.
    world.forEachCalled(World::FrameCallback::Update, [&](Behaviour& b) {
        if (!b.started_) {
            world.ensureStarted(b);
        }
        if (!(b.skips_ & Behaviour::kSkipsUpdate) && b.isActiveAndEnabled()) {
            b.update();
        }
    });

    // 6. Delayed calls.
    scheduler_.runDue(time_.scaledTime_);

    // 7. Frame routines.
    routines_.runAll();

    // 8. Late update.
    world.forEachCalled(World::FrameCallback::LateUpdate, [&](Behaviour& b) {
        if (!(b.skips_ & Behaviour::kSkipsLateUpdate) && b.hasStarted() && b.isActiveAndEnabled()) {
            b.lateUpdate();
        }
    });

    // 9. Deferred destroys.
    world.flushDestroyed();

    // 10. Render.
    for (auto& s : services_) {
        s->endFrame();
    }
    inFrame_ = false;
}

void Engine::setApplicationPaused(bool paused)
{
    paused_ = paused;
    world_->forEachLive([&](Behaviour& b) {
        if (b.isActiveAndEnabled()) {
            b.onApplicationPause(paused);
        }
    });
    for (auto& s : services_) {
        s->applicationPaused(paused);
    }
}

void Engine::notifySceneUnloading()
{
    for (auto& s : services_) {
        s->sceneUnloading();
    }
}

void Engine::notifySceneLoaded()
{
    for (auto& s : services_) {
        s->sceneLoaded();
    }
}

} // namespace fg
