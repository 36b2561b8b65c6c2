#pragma once

#include "platform/core/Assets.h"
#include "platform/core/EngineService.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/GameTime.h"
#include "platform/time/RoutineRunner.h"
#include "platform/time/Scheduler.h"

#include <functional>
#include <memory>
#include <vector>

namespace fg {

/// Settings of one engine, with their defaults.
struct EngineSettings {
    float fixedStep = GameTime::kDefaultFixedStep; ///< seconds of one physics step
    int maxStepsPerFrame = 8; ///< physics steps one frame may run before it drops time
};

/// Where game time stands between two frames: what a recorded run must start from to repeat
/// itself exactly (delayed calls fall due and physics steps run on the same frames).
struct ClockState {
    double scaledTime = 0.0;
    double realTime = 0.0;
    double accumulator = 0.0; ///< scaled seconds towards the next physics step
    float timeScale = 1.0f;
};

/// One running game: the world, its time, delayed calls, frame routines, the preference store,
/// scene loading and the platform services. Nothing here is global, so tests make as many as
/// they like.
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return *world_; }
    GameTime& time() { return time_; }
    const GameTime& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    RoutineRunner& routines() { return routines_; }
    SceneManager& scenes() { return scenes_; }
    Assets& assets() { return assets_; }
    Preferences& prefs() { return *prefs_; }
    void setPreferences(std::unique_ptr<Preferences> prefs);
    /// Puts `prefs` in place and hands back the store it replaces (a replay plays on a copy and
    /// gives the player's store back afterwards). A null `prefs` changes nothing and returns null.
    std::unique_ptr<Preferences> swapPreferences(std::unique_ptr<Preferences> prefs);

    /// The clock between frames, and setting it back (between frames, or at the very end of one).
    ClockState clockState() const;
    void restoreClock(const ClockState& clock);
    /// While set, each frame runs for the seconds this answers (given the loop's own) instead of
    /// the loop's: a replay runs every frame with its recorded length, whatever loop drives it.
    void setFrameLength(std::function<float(float)> source) { frameLength_ = std::move(source); }

    /// Delayed calls by name in scaled seconds (see Scheduler).
    bool schedule(Component& target, std::string_view op, double seconds);
    bool scheduleRepeating(Component& target, std::string_view op, double first, double period);
    /// Starts a frame routine (see RoutineRunner).
    void startRoutine(Component& owner, RoutineRunner::Step step);

    /// Adds a service; its hooks run after those of the services added before it.
    template <class S> S& addService(std::unique_ptr<S> service)
    {
        S& ref = *service;
        const std::size_t slot = serviceSlot<S>();
        if (slot >= byType_.size()) {
            byType_.resize(slot + 1, nullptr);
        }
        byType_[slot] = service.get();
        services_.push_back(std::move(service));
        return ref;
    }
    /// The service added as `S` (exactly that type), or null.
    template <class S> S* service() const
    {
        const std::size_t slot = serviceSlot<S>();
        return slot < byType_.size() ? static_cast<S*>(byType_[slot]) : nullptr;
    }
    const std::vector<std::unique_ptr<EngineService>>& services() const { return services_; }

    /// Runs one frame of `realSeconds` real time (see the order in Engine.cpp).
    void runFrame(float realSeconds);
    bool inFrame() const { return inFrame_; }

    /// The application was paused (true) or resumed (false): every live behaviour hears it.
    void setApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }

    /// Asks the main loop to end after this frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    friend class SceneManager;
    /// A number of its own for each service type, the same in every engine: services are found
    /// by indexing, as they are asked for many times a frame.
    static std::size_t nextServiceSlot();
    template <class S> static std::size_t serviceSlot()
    {
        static const std::size_t slot = nextServiceSlot();
        return slot;
    }

    void notifySceneUnloading();
    void notifySceneLoaded();

    EngineSettings settings_;
    GameTime time_;
    Scheduler scheduler_;
    RoutineRunner routines_;
    Assets assets_;
    std::unique_ptr<Preferences> prefs_;
    std::vector<std::unique_ptr<EngineService>> services_;
    std::vector<EngineService*> byType_; // by service slot
    std::unique_ptr<World> world_;
    SceneManager scenes_;
    std::function<float(float)> frameLength_;
    bool inFrame_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
};

} // namespace fg
