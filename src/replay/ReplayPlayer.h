#pragma once

#include "platform/core/EngineService.h"
#include "platform/prefs/Preferences.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayFrame.h"
#include "replay/ReplayInputReader.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fg {

class Engine;

/// Plays a recorded flight again, in whatever loop drives the engine (the headless runner, the
/// window, or a mission that offers to watch its flight): each frame runs with its recorded
/// length, gets its recorded taps and drags at the moment they came, and its axes and keys in
/// place of whatever the viewer's devices write. The game runs on a copy of the store as the
/// flight found it, so a replayed clear records no progress.
///
/// While it plays, every pose the recording kept is compared with the replayed plane's: the
/// first that differs by a bit is where the replay left the recorded flight (`divergedAt`).
/// After the last frame it either asks the engine to quit or gives the player's store back and
/// loads the menu.
///
/// Add it last of the services, after the recorder: its input-phase hook must have the final word
/// on the axes and keys.
class ReplayPlayer : public EngineService {
public:
    enum class AtEnd { Quit, Menu };

    explicit ReplayPlayer(Engine& engine);
    ~ReplayPlayer() override;

    /// The engine's player, added after its other services when it has none.
    static ReplayPlayer& install(Engine& engine);

    /// Plays `file`: at once between frames, or at the end of the frame when asked inside one
    /// (a button). An error message (a scene the catalogue does not hold, another physics step),
    /// or empty.
    std::string play(ReplayFile file, AtEnd atEnd);
    /// Asked to play or playing, until the last frame has run.
    bool playing() const { return state_ != State::Idle; }
    /// The last replay has run all its frames.
    bool finished() const { return finished_; }
    const ReplayFile& file() const { return file_; }
    std::uint32_t framesPlayed() const { return framesPlayed_; }
    std::uint32_t stepsPlayed() const { return steps_; }
    /// Scaled seconds from the start at which a replayed pose first differed from the recorded
    /// one; none while they agree.
    std::optional<double> divergedAt() const { return divergedAt_; }
    /// Poses compared so far.
    std::size_t posesCompared() const { return poseIndex_; }

    void beginFrame() override;
    void physicsStep(float step) override;
    void endFrame() override;

private:
    enum class State { Idle, Starting, Playing };

    std::string begin();
    /// Reads the next frame and applies its events that came before it; false at the end.
    bool advance();
    void apply(const ReplayEvent& event);
    void end();
    void holdAxes();

    Engine& engine_;
    ReplayFile file_;
    std::optional<ReplayInputReader> reader_;
    ReplayFrame frame_;
    std::vector<std::string> axisNames_;
    std::unique_ptr<Preferences> playerStore_; ///< the store put aside while the replay plays
    AtEnd atEnd_ = AtEnd::Quit;
    State state_ = State::Idle;
    bool finished_ = false;
    bool frameReady_ = false;
    std::uint32_t framesPlayed_ = 0;
    std::uint32_t steps_ = 0;
    bool poseStarted_ = false;
    std::size_t poseIndex_ = 0;
    std::optional<double> divergedAt_;
};

} // namespace fg
