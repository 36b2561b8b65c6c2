#pragma once

#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayFrame.h"
#include "replay/ReplayInputWriter.h"
#include "replay/ReplayLibrary.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

class SceneObject;
class World;

/// Records every flight: from the first frame of a mission scene (one with a mission controller),
/// the walk to the plane included, to the frame on which the game freezes on its outcome, or to
/// the scene's end. It keeps what the flight took from outside, frame by frame:
///
/// - the frame's real length (the physics steps, delayed calls and the clock follow from it);
/// - the virtual axes as they stand at the end of the input phase, which every physics step and
///   update of the frame then reads. Axis values are kept at 1/16384 and the recorder writes the
///   kept value back, so the recorded flight flies with exactly what its replay will;
/// - the keys down in the frame;
/// - taps on buttons and drags of scroll bars and sliders made by the player (touches, the
///   keyboard's lever, the autopilot, a scenario) in the input phase or between two frames, by
///   the widget's path (what the game's own code does to widgets it does again by itself);
/// - the application going to the background and back.
///
/// With the scene (build index), the store's values the game may read, the mode, the plane and
/// the clock before the first frame, that runs the flight again step for step. Every few steps
/// it also keeps the player's plane's pose, for a ghost. The game has no random numbers, so there
/// is no seed to keep.
///
/// Add it after every service that writes input (the autopilot among them): its input-phase hook
/// must see what they wrote. Nothing is recorded while a replay plays.
class ReplayRecorder : public EngineService {
public:
    /// Physics steps between two kept poses (0.1 s at the default step).
    static constexpr std::uint32_t kPoseEvery = 5;

    /// `folder` is where the flights are kept (ReplayLibrary); empty keeps none on disk.
    ReplayRecorder(Engine& engine, std::filesystem::path folder);

    /// The engine's recorder, added after its other services when it has none.
    static ReplayRecorder& install(Engine& engine, std::filesystem::path folder);

    bool recording() const { return recording_; }
    /// The last flight that ended, kept on disk or not.
    const std::optional<ReplayFile>& lastFlight() const { return last_; }
    const ReplayLibrary& library() const { return library_; }
    /// Ends the flight under way (the game is closing); nothing when none is.
    void finish();

    /// Cleared or failed once the scene's mission controller says so, else abandoned.
    static ReplayFile::Outcome outcomeIn(const World& world);

    /// A recorded button was tapped (from its probe binding).
    void clicked(int button);

    /// The keys of the store that a flight may read: every key of the game.
    static std::vector<std::string> storeKeys();

    void beginFrame() override;
    void physicsStep(float step) override;
    void endFrame() override;
    void sceneUnloading() override;
    void sceneLoaded() override;
    void applicationPaused(bool paused) override;

private:
    void start();
    void stop(ReplayFile::Outcome outcome);
    ReplayFile::Outcome outcomeNow() const { return outcomeIn(engine_.world()); }
    void watchWidgets(SceneObject& object, SceneObject& probe);
    bool inputWindow() const;
    void addEvent(ReplayEvent event);
    /// Reads the axes, writes kept values back and notes the changes into `frame_`.
    void takeAxes(bool initial);
    int axisId(std::string_view name);
    void samplePose();
    bool replaying() const;

    Engine& engine_;
    ReplayLibrary library_;
    ReplayFile file_;
    ReplayInputWriter writer_;
    ReplayFrame frame_; ///< the frame being recorded
    std::vector<ReplayEvent> pending_; ///< events heard since the last frame ended
    std::vector<std::string> axisNames_;
    std::vector<float> axisValues_;
    std::vector<std::string> buttons_; ///< paths of the recorded scene's buttons, by probe number
    std::vector<ReplayFile::Pref> storeAtUnload_;
    ClockState clockAtFrameEnd_;
    std::optional<ReplayFile> last_;
    bool recording_ = false;
    bool frameOpen_ = false; ///< between this service's beginFrame and endFrame
    bool frameTaken_ = false; ///< `frame_` holds a frame to append at endFrame
    bool poseStarted_ = false;
    std::uint32_t generation_ = 0; ///< counts scenes, so old widgets' listeners fall silent
};

} // namespace fg
