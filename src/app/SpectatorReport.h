#pragma once

#include "platform/core/EngineService.h"

#include <ostream>
#include <string>
#include <string_view>

namespace fg {

class Engine;

/// What a spectator of a headless flight wants to know, as plain lines on a stream: once a second
/// of game time the clock, the speed and altitude read-outs of the heads-up display, the distance
/// to the goal and what the autopilot is doing; at once, each event (take-off, touch-down, level
/// clear, crash, game over, pause); and at the end the outcome with its stars.
///
///       12 s  clock 288  speed  98  altitude 180  goal 4310 m  climbing
///     event  19.4 s: take-off, 230 m down the runway
///     outcome: mission cleared with 2 stars (clock 188)
///
/// The outcome is final once the level-clear or game-over dialogue is up and the game has frozen;
/// with `quitOnOutcome` the report then asks the engine to end the run.
class SpectatorReport : public EngineService {
public:
    SpectatorReport(Engine& engine, std::ostream& out, bool quitOnOutcome);

    /// The outcome line once it has been printed; empty before.
    const std::string& outcome() const { return outcome_; }

    void endFrame() override;
    void sceneLoaded() override;

private:
    void event(std::string_view text);
    void watchPlane();
    void watchMission();
    void secondLine();

    Engine& engine_;
    std::ostream& out_;
    bool quitOnOutcome_ = false;
    std::string outcome_;
    double nextLine_ = 0.0;
    // What has been reported already, so that each event is told once.
    const void* plane_ = nullptr;
    float startZ_ = 0.0f;
    double airborneSince_ = -1.0;
    double groundedSince_ = -1.0;
    bool airborne_ = false;
    bool tookOff_ = false;
    bool splashed_ = false;
    bool exploded_ = false;
    int lastState_ = 0;
    bool paused_ = false;
};

} // namespace fg
