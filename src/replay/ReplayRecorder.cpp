/*
 * Collects what a mission scene takes from outside and hands it to the library when the flight
 * ends. sceneUnloading copies the store, and sceneLoaded starts a flight if the new scene has a
 * mission controller. In each frame beginFrame fills frame_ with the length, queued events, axes
 * and keys, physicsStep samples poses, and endFrame appends the frame and looks for an outcome.
 * Taps, drags and pauses arrive between those hooks and wait in pending_. frameOpen_ decides both
 * which of them count and whether a scene load fell inside a frame.
 */
#include "replay/ReplayRecorder.h"

#include "aircraft/AeroplaneController.h"
#include "mission/GameControllerScript.h"
#include "mission/TimerScript.h"
#include "platform/core/Log.h"
#include "platform/input/VirtualInput.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "replay/ReplayClickProbe.h"
#include "replay/ReplayInputReader.h"
#include "replay/ReplayPlayer.h"
#include "state/PrefKeys.h"

#include <bit>
#include <memory>

namespace fg {
namespace {

constexpr const char* kProbeName = "ReplayProbe";

ReplayFile::Mode modeOf(const Preferences& prefs)
{
    // Free roam is tested first, so it wins when both keys are set.
    if (prefs.getInt(PrefKeys::kFreeRoam) == 1) {
        return ReplayFile::Mode::FreeRoam;
    }
    return prefs.getInt(PrefKeys::kTimeTrail) == 1 ? ReplayFile::Mode::TimeTrial : ReplayFile::Mode::Normal;
}

// Compares bits, not values: 0.0 and -0.0 differ here, while a NaN matches itself when its bits
// are the same. With == both answers would be the other way round.
bool sameBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

} // namespace

ReplayRecorder::ReplayRecorder(Engine& engine, std::filesystem::path folder)
    : engine_(engine)
    , library_(std::move(folder))
{
    pending_.reserve(8);
    frame_.events.reserve(8);
    frame_.axes.reserve(16);
}

ReplayRecorder& ReplayRecorder::install(Engine& engine, std::filesystem::path folder)
{
    // When a recorder exists already, it keeps its own folder and the one passed here is ignored.
    if (ReplayRecorder* existing = engine.service<ReplayRecorder>()) {
        return *existing;
    }
    return engine.addService(std::make_unique<ReplayRecorder>(engine, std::move(folder)));
}

// The list is written by hand, so a new key that affects flight must be added here, or a replay
// will find it unset. The numbered families run from 0 to 20 with six keys each, which makes 126
// keys on top of the named ones.
std::vector<std::string> ReplayRecorder::storeKeys()
{
    std::vector<std::string> keys;
    for (std::string_view k : { PrefKeys::kSound, PrefKeys::kMusic, PrefKeys::kLowQuality,
             PrefKeys::kMediumQuality, PrefKeys::kHighQuality, PrefKeys::kControl,
             PrefKeys::kStickSensitivity, PrefKeys::kStickCurve, PrefKeys::kStickDeadZone,
             PrefKeys::kInvertPitch, PrefKeys::kTiltLevel, PrefKeys::kHudOutline, PrefKeys::kHudSize,
             PrefKeys::kLoadLevel, PrefKeys::kAirplane, PrefKeys::kTimeTrail, PrefKeys::kFreeRoam,
             PrefKeys::kSelectedVehicle, PrefKeys::kSmallClearedLevels, PrefKeys::kPassengerClearedLevels,
             PrefKeys::kCargoClearedLevels, PrefKeys::kTimeTrailLockSmall, PrefKeys::kTimeTrailLockPassenger,
             PrefKeys::kTimeTrailLockCargo, PrefKeys::kLevelsCleared, PrefKeys::kCash, PrefKeys::kFirstTime,
             PrefKeys::kFirstTimePanel, PrefKeys::kFirstTimeOn, PrefKeys::kFirstTimeDriveBtn,
             PrefKeys::kIntro, PrefKeys::kGdprConsent, PrefKeys::kFirstRunComplete }) {
        keys.emplace_back(k);
    }
    for (int n = 0; n <= 20; ++n) {
        for (std::string_view prefix :
            { PrefKeys::kSmallPlaneRecordPrefix, PrefKeys::kPassengerPlaneRecordPrefix,
                PrefKeys::kCargoPlaneRecordPrefix, PrefKeys::kRewardPrefix, PrefKeys::kVehiclePrefix }) {
            keys.push_back(PrefKeys::numbered(prefix, n));
        }
        keys.push_back(PrefKeys::levelStars(n));
    }
    return keys;
}

bool ReplayRecorder::replaying() const
{
    const ReplayPlayer* player = engine_.service<ReplayPlayer>();
    return player && player->playing();
}

// ---------------------------------------------------------------------------------------------
// Start and end of a flight
// ---------------------------------------------------------------------------------------------

void ReplayRecorder::sceneUnloading()
{
    // Must come while the old world still stands, because the outcome and the time left are read
    // from its objects.
    if (recording_) {
        stop(outcomeNow());
    }
    // The store as the next scene finds it, before any of its components has woken.
    storeAtUnload_.clear();
    const Preferences& prefs = engine_.prefs();
    for (std::string& key : storeKeys()) {
        // Keys that are not set are left out, so they are missing from the replay's store too and
        // the game falls back in the same way.
        if (prefs.hasKey(key)) {
            storeAtUnload_.push_back({ std::move(key), prefs.getInt(key) });
        }
    }
}

void ReplayRecorder::sceneLoaded()
{
    ++generation_;
    // Events still waiting name widgets of the scene that has gone.
    pending_.clear();
    // The player loads a scene by its build index, so a scene without one could not be replayed.
    if (replaying() || engine_.scenes().activeSceneIndex() < 0
        || !engine_.world().findFirst<GameControllerScript>()) {
        return;
    }
    start();
}

void ReplayRecorder::start()
{
    file_ = ReplayFile {};
    writer_.clear();
    // Room for a few minutes of flight up front, so the frames of a flight seldom allocate.
    writer_.reserve(std::size_t { 1 } << 17);
    // At 0.1 s between poses, 4096 of them last about 410 s, close to seven minutes.
    file_.poses.reserve(4096);
    axisNames_.clear();
    axisValues_.clear();
    buttons_.clear();
    poseStarted_ = false;
    const SceneManager& scenes = engine_.scenes();
    file_.buildIndex = scenes.activeSceneIndex();
    if (auto path = scenes.sceneFile(file_.buildIndex)) {
        file_.scene = path->filename().string();
    }
    file_.mode = modeOf(engine_.prefs());
    file_.plane = engine_.prefs().getInt(PrefKeys::kAirplane);
    file_.fixedStep = engine_.time().fixedDeltaTime();
    // The copy from before the load is used, since components of the new scene may have changed
    // the store by now.
    file_.prefs = storeAtUnload_;
    file_.poseEvery = kPoseEvery;
    // A load inside a frame (the game asked for it) runs the rest of that frame in the new scene:
    // that frame is the first recorded, from the clock as it stood before it.
    file_.loadInFrame = frameOpen_;
    file_.clock = frameOpen_ ? clockAtFrameEnd_ : engine_.clockState();
    // Numbers the axes from 0 in the order they are walked. The player rebuilds the same numbers
    // from initialAxes.
    takeAxes(true);
    recording_ = true;
    frame_.clear();
    frameTaken_ = false;
    // This frame's beginFrame ran before the flight began, so its length and keys are filled in
    // here. Its axes are the initial ones just taken.
    if (frameOpen_) {
        frame_.seconds = engine_.time().unscaledDeltaTime();
        if (const VirtualInput* input = engine_.service<VirtualInput>()) {
            frame_.keys = input->keysDownMask();
        }
        frameTaken_ = true;
    }

    // Every button and slide of the scene, in dialogues not shown yet too.
    SceneObject& probe = engine_.world().createObject(kProbeName);
    probe.addComponent<ReplayClickProbe>();
    for (SceneObject* root : engine_.world().roots()) {
        if (root != &probe) {
            watchWidgets(*root, probe);
        }
    }
}

void ReplayRecorder::watchWidgets(SceneObject& object, SceneObject& probe)
{
    for (const auto& c : object.components()) {
        if (auto* button = dynamic_cast<Button*>(c.get())) {
            // The argument is the index that the path gets in buttons_ a few lines below; clicked
            // uses it to find the path again. The two must stay in step.
            Binding b;
            b.target = AnyComponentRef(probe.getComponent<ReplayClickProbe>());
            b.op = "clicked";
            b.arg = static_cast<int>(buttons_.size());
            // Placed first, so the tap is noted before the button's own bindings run and possibly
            // end the scene.
            button->onClick.insert(button->onClick.begin(), std::move(b));
            buttons_.push_back(object.path());
        }
        // The scene number is captured by value: a listener made in scene 4 compares 4 with 5
        // after the next load and stays silent, even if a new flight is being recorded. The window
        // test leaves out changes made later in a frame, which the game will make again by itself
        // during a replay.
        auto listen = [this, path = object.path(), generation = generation_](float value) {
            if (generation == generation_ && recording_ && inputWindow()) {
                addEvent({ ReplayEvent::Kind::Scroll, false, path, value });
            }
        };
        if (auto* bar = dynamic_cast<Scrollbar*>(c.get())) {
            bar->subscribe(listen);
        } else if (auto* slider = dynamic_cast<Slider*>(c.get())) {
            slider->subscribe(listen);
        }
    }
    for (Transform* child : object.transform().children()) {
        watchWidgets(child->object(), probe);
    }
}

void ReplayRecorder::stop(ReplayFile::Outcome outcome)
{
    if (!recording_) {
        return;
    }
    recording_ = false;
    // A scene that ends in the middle of a frame leaves that frame unwritten, so it is added here.
    // When the call comes from endFrame the flag is already down and the frame is not added twice.
    if (frameTaken_) {
        writer_.append(frame_);
        frameTaken_ = false;
    }
    file_.outcome = outcome;
    file_.frames = writer_.frames();
    file_.input = writer_.bytes();
    // A clock at 120 s when the flight began and 300 s now gives 180 s. This is scaled time, so a
    // frozen game adds nothing.
    file_.flightSeconds = engine_.time().time() - file_.clock.scaledTime;
    if (const auto* timer = engine_.world().findFirst<TimerScript>()) {
        file_.clockLeft = timer->presentLevelTimer;
    }
    const ReplayLibrary::Kept kept = library_.keep(file_);
    if (!kept.error.empty()) {
        Log::warning(kept.error);
    }
    last_ = std::move(file_);
    file_ = ReplayFile {};
}

void ReplayRecorder::finish()
{
    stop(outcomeNow());
}

// Abandoned covers both a missing controller and a mission still under way. endFrame relies on the
// second meaning to tell that the flight is not over.
ReplayFile::Outcome ReplayRecorder::outcomeIn(const World& world)
{
    const auto* game = world.findFirst<GameControllerScript>();
    if (game && game->currentState == GameState::isLevelClear) {
        return ReplayFile::Outcome::Cleared;
    }
    if (game && game->currentState == GameState::isGameOver) {
        return ReplayFile::Outcome::Failed;
    }
    return ReplayFile::Outcome::Abandoned;
}

// ---------------------------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------------------------

bool ReplayRecorder::inputWindow() const
{
    // From the end of one frame to this service's hook in the next frame's input phase.
    return !frameOpen_;
}

void ReplayRecorder::addEvent(ReplayEvent event)
{
    // The value the callers pass is overwritten here. Outside a frame the player must apply the
    // event before the frame opens; inside one, it came in the input phase ahead of this service's
    // hook and is applied from the player's own hook.
    event.beforeFrame = !engine_.inFrame();
    pending_.push_back(std::move(event));
}

void ReplayRecorder::clicked(int button)
{
    if (recording_ && inputWindow() && button >= 0 && static_cast<std::size_t>(button) < buttons_.size()) {
        addEvent({ ReplayEvent::Kind::Click, false, buttons_[static_cast<std::size_t>(button)], 0.0f });
    }
}

void ReplayRecorder::applicationPaused(bool paused)
{
    if (recording_ && inputWindow()) {
        addEvent({ paused ? ReplayEvent::Kind::AppPause : ReplayEvent::Kind::AppResume, false, {}, 0.0f });
    }
}

// Returns the position of the name, adding it with value 0 when it is new. Once the limit is
// reached a new name gets -1, and takeAxes then leaves that axis out of the recording.
int ReplayRecorder::axisId(std::string_view name)
{
    for (std::size_t i = 0; i < axisNames_.size(); ++i) {
        if (axisNames_[i] == name) {
            return static_cast<int>(i);
        }
    }
    if (axisNames_.size() >= ReplayInputReader::kMaxAxes) {
        return -1;
    }
    axisNames_.emplace_back(name);
    axisValues_.push_back(0.0f);
    return static_cast<int>(axisNames_.size() - 1);
}

void ReplayRecorder::takeAxes(bool initial)
{
    VirtualInput* input = engine_.service<VirtualInput>();
    if (!input) {
        return;
    }
    struct Write {
        std::string_view name;
        float value;
        bool held;
    };
    // Written back after the walk: a write may add to the map being walked.
    Write writes[32];
    std::size_t writeCount = 0;
    input->forEachAxis([&](std::string_view name, float value, bool held) {
        // Values are kept in steps of 1/16384. 0.5 is exactly 8192 steps and stays as it is; 0.3
        // lies between 4915 and 4916 steps, so the kept value differs and has to be written back
        // for the flight to use it.
        const float kept = ReplayInputWriter::quantize(value);
        if (!sameBits(kept, value) && writeCount < std::size(writes)) {
            writes[writeCount++] = { name, kept, held };
        }
        // The count is taken before axisId can add a name. With three known axes, an id of 3
        // therefore marks a new one, whose name and value are both recorded even if the value is
        // 0.
        const std::size_t known = axisNames_.size();
        const int id = axisId(name);
        if (id < 0) {
            return;
        }
        if (initial) {
            axisValues_[static_cast<std::size_t>(id)] = kept;
            file_.initialAxes.emplace_back(std::string(name), kept);
            return;
        }
        if (static_cast<std::size_t>(id) >= known) {
            frame_.newAxes.emplace_back(name);
        }
        if (static_cast<std::size_t>(id) >= known
            || !sameBits(axisValues_[static_cast<std::size_t>(id)], kept)) {
            axisValues_[static_cast<std::size_t>(id)] = kept;
            frame_.axes.push_back({ static_cast<std::uint8_t>(id), kept });
        }
    });
    for (std::size_t i = 0; i < writeCount; ++i) {
        const std::string name(writes[i].name);
        // A held axis is written back as held, so that rounding changes its value and not its
        // state.
        if (writes[i].held) {
            input->holdAxis(name, writes[i].value);
        } else {
            input->setAxis(name, writes[i].value);
        }
    }
}

void ReplayRecorder::beginFrame()
{
    // Set even when nothing is being recorded, because a flight may start later in this frame and
    // start needs to know that.
    frameOpen_ = true;
    if (!recording_) {
        return;
    }
    frame_.clear();
    frame_.seconds = engine_.time().unscaledDeltaTime();
    // The swap moves the waiting events into the frame and leaves the frame's emptied buffer for
    // the next ones, so the memory is used again.
    frame_.events.swap(pending_);
    pending_.clear();
    takeAxes(false);
    if (const VirtualInput* input = engine_.service<VirtualInput>()) {
        frame_.keys = input->keysDownMask();
    }
    frameTaken_ = true;
}

void ReplayRecorder::physicsStep(float step)
{
    (void)step;
    if (!recording_) {
        return;
    }
    // Counted before the pose is sampled, so the first step of a flight is number 1, as in the
    // player.
    ++file_.steps;
    samplePose();
}

void ReplayRecorder::samplePose()
{
    // If the plane is first found at step 40, poses are kept at 40, 45, 50 and so on. Until then
    // every step looks for it.
    const bool due = poseStarted_ && (file_.steps - file_.firstPoseStep) % file_.poseEvery == 0;
    if (poseStarted_ && !due) {
        return;
    }
    // Taken after the physics engine has stepped, the same way in a recording and its replay.
    const auto* plane = engine_.world().findFirst<AeroplaneController>();
    if (!plane) {
        if (poseStarted_) {
            // Repeating the last pose keeps the list in line with the steps: pose k belongs to
            // step firstPoseStep + k * poseEvery. The player reads such a repeat as a missing
            // plane.
            file_.poses.push_back(file_.poses.back());
        }
        return;
    }
    if (!poseStarted_) {
        poseStarted_ = true;
        file_.firstPoseStep = file_.steps;
    }
    const Transform& t = plane->object().transform();
    file_.poses.push_back({ t.position(), t.rotation() });
}

void ReplayRecorder::endFrame()
{
    frameOpen_ = false;
    // Taken while idle too, since a flight that starts inside the next frame needs the clock from
    // before that frame.
    clockAtFrameEnd_ = engine_.clockState();
    if (!recording_) {
        return;
    }
    // Appended before the outcome is looked at, so the frame that froze the game is part of the
    // flight.
    if (frameTaken_) {
        writer_.append(frame_);
        frameTaken_ = false;
    }
    // The outcome is in once its dialogue is up and the game has frozen on it.
    if (engine_.time().timeScale() == 0.0f) {
        // A freeze without an outcome, such as a pause, gives Abandoned here and the recording
        // goes on.
        if (const ReplayFile::Outcome outcome = outcomeNow(); outcome != ReplayFile::Outcome::Abandoned) {
            stop(outcome);
        }
    }
}

} // namespace fg
