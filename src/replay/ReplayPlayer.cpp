/*
 * Feeds a recorded flight back into the engine frame by frame. play checks that the file fits this
 * game, then calls begin at once or leaves that to endFrame. begin swaps in the recorded store and
 * clock, starts the scene load and has advance read the first frame. advance works one frame
 * ahead, since a frame's length and its earlier events are due before it opens; beginFrame applies
 * the rest, physicsStep compares poses and endFrame fetches the next. When advance finds no frame,
 * end releases the axes and quits or goes to the menu.
 */
#include "replay/ReplayPlayer.h"

#include "aircraft/AeroplaneController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/VirtualInput.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

#include <bit>
#include <cmath>

namespace fg {

ReplayPlayer::ReplayPlayer(Engine& engine)
    : engine_(engine)
{
}

ReplayPlayer::~ReplayPlayer()
{
    // The callback set in begin captures this object, so it must not outlive it.
    engine_.setFrameLength({});
}

ReplayPlayer& ReplayPlayer::install(Engine& engine)
{
    if (ReplayPlayer* existing = engine.service<ReplayPlayer>()) {
        return *existing;
    }
    return engine.addService(std::make_unique<ReplayPlayer>(engine));
}

std::string ReplayPlayer::play(ReplayFile file, AtEnd atEnd)
{
    if (playing()) {
        return "a replay is already playing";
    }
    const auto scene = engine_.scenes().sceneFile(file.buildIndex);
    if (!scene) {
        return "the replay's scene (build index " + std::to_string(file.buildIndex)
            + ") is not in the catalogue";
    }
    // A recording without a scene name skips this check and relies on the build index alone.
    if (!file.scene.empty() && scene->filename().string() != file.scene) {
        return "the replay was recorded in " + file.scene + ", but build index "
            + std::to_string(file.buildIndex) + " is now " + scene->filename().string();
    }
    if (std::bit_cast<std::uint32_t>(file.fixedStep)
        != std::bit_cast<std::uint32_t>(engine_.time().fixedDeltaTime())) {
        return "the replay was recorded with physics steps of " + std::to_string(file.fixedStep)
            + " s, this game steps " + std::to_string(engine_.time().fixedDeltaTime()) + " s";
    }
    // Nothing is changed before the checks have passed, so a refused call leaves the results of an
    // earlier replay readable.
    file_ = std::move(file);
    atEnd_ = atEnd;
    finished_ = false;
    // An empty return from this branch means only that the request was taken: an error from the
    // later begin goes to the log in endFrame.
    if (engine_.inFrame()) {
        state_ = State::Starting; // a button asked: the replay begins once this frame is over
        return {};
    }
    return begin();
}

std::string ReplayPlayer::begin()
{
    state_ = State::Playing;
    framesPlayed_ = 0;
    steps_ = 0;
    poseStarted_ = false;
    poseIndex_ = 0;
    divergedAt_.reset();
    // An axis id is a position in this list. With three initial axes, ids 0 to 2 are theirs and
    // the first new axis becomes 3, as in the recorder.
    axisNames_.clear();
    for (const auto& [name, value] : file_.initialAxes) {
        axisNames_.push_back(name);
    }

    auto store = std::make_unique<MemoryPreferences>();
    for (const ReplayFile::Pref& p : file_.prefs) {
        store->setInt(p.key, p.value);
    }
    // Swapped before the scene load, so the new scene reads the recorded values from the start.
    playerStore_ = engine_.swapPreferences(std::move(store));
    engine_.restoreClock(file_.clock);
    holdAxes();
    if (VirtualInput* input = engine_.service<VirtualInput>()) {
        for (const auto& [name, value] : file_.initialAxes) {
            input->holdAxis(name, value);
        }
    }
    reader_.emplace(file_.input, file_.initialAxes.size());
    engine_.setFrameLength([this](float loopSeconds) { return frameReady_ ? frame_.seconds : loopSeconds; });

    // If the recorded load came inside a frame, that frame is the first of the recording, so the
    // load is only requested here. Otherwise the scene must be loaded before the first frame runs.
    if (file_.loadInFrame) {
        engine_.scenes().loadSceneAsync(file_.buildIndex);
    } else if (auto error = engine_.scenes().loadIndexNow(file_.buildIndex)) {
        end();
        return error->describe();
    }
    if (!advance()) {
        end();
    }
    return {};
}

void ReplayPlayer::holdAxes()
{
    // Axes the recording never wrote read 0 in it; the viewer's devices must not move them here.
    VirtualInput* input = engine_.service<VirtualInput>();
    if (!input) {
        return;
    }
    // Names are gathered first and held after the walk, so the walk is not disturbed by writes.
    // One call takes up to 16; held axes are skipped, which leaves room for others on the next
    // frame.
    std::string loose[16];
    std::size_t count = 0;
    input->forEachAxis([&](std::string_view name, float, bool held) {
        if (!held && count < std::size(loose)) {
            loose[count++] = std::string(name);
        }
    });
    for (std::size_t i = 0; i < count; ++i) {
        input->holdAxis(loose[i], 0.0f);
    }
}

bool ReplayPlayer::advance()
{
    frameReady_ = reader_ && reader_->next(frame_);
    if (!frameReady_) {
        return false;
    }
    // These events fell between two frames in the recording, so they are applied before the frame
    // that carries them opens.
    for (const ReplayEvent& e : frame_.events) {
        if (e.beforeFrame) {
            apply(e);
        }
    }
    return true;
}

void ReplayPlayer::apply(const ReplayEvent& event)
{
    switch (event.kind) {
    case ReplayEvent::Kind::AppPause:
    case ReplayEvent::Kind::AppResume:
        engine_.setApplicationPaused(event.kind == ReplayEvent::Kind::AppPause);
        return;
    case ReplayEvent::Kind::Click:
    case ReplayEvent::Kind::Scroll:
        break;
    }
    SceneObject* object = engine_.world().find(event.path);
    if (!object) {
        Log::warning("replay: no widget at " + event.path);
        return;
    }
    if (event.kind == ReplayEvent::Kind::Click) {
        if (auto* button = object->getComponent<Button>()) {
            button->click();
        }
    } else if (auto* bar = object->getComponent<Scrollbar>()) {
        bar->setValue(event.value);
    } else if (auto* slider = object->getComponent<Slider>()) {
        slider->setValue(event.value);
    }
}

void ReplayPlayer::beginFrame()
{
    if (state_ != State::Playing || !frameReady_) {
        return;
    }
    for (const ReplayEvent& e : frame_.events) {
        if (!e.beforeFrame) {
            apply(e);
        }
    }
    VirtualInput* input = engine_.service<VirtualInput>();
    if (!input) {
        return;
    }
    // New names go in before the changes are read, because a change in this same frame may already
    // use a new id.
    for (const std::string& name : frame_.newAxes) {
        axisNames_.push_back(name);
    }
    for (const ReplayAxisChange& a : frame_.axes) {
        if (a.id < axisNames_.size()) {
            input->holdAxis(axisNames_[a.id], a.value);
        }
    }
    // Repeated each frame because a device can add an axis at any time. The recorded axes are
    // already held by now and are left alone.
    holdAxes();
    input->setKeysDownMask(frame_.keys);
}

void ReplayPlayer::physicsStep(float step)
{
    (void)step;
    if (state_ != State::Playing) {
        return;
    }
    ++steps_;
    if (divergedAt_ || poseIndex_ >= file_.poses.size()) {
        return;
    }
    // The same rule as the recorder's: from the first step with a plane, every few steps.
    const bool due = poseStarted_ ? (steps_ - file_.firstPoseStep) % file_.poseEvery == 0
                                  : steps_ == file_.firstPoseStep;
    // With the first pose at step 12 and one every 5 steps, steps 12, 17 and 22 are due.
    if (!due) {
        return;
    }
    poseStarted_ = true;
    const auto* plane = engine_.world().findFirst<AeroplaneController>();
    const ReplayFile::Pose& recorded = file_.poses[poseIndex_];
    bool same = false;
    if (plane) {
        const glm::vec3 p = plane->object().transform().position();
        same = std::bit_cast<std::uint32_t>(p.x) == std::bit_cast<std::uint32_t>(recorded.position.x)
            && std::bit_cast<std::uint32_t>(p.y) == std::bit_cast<std::uint32_t>(recorded.position.y)
            && std::bit_cast<std::uint32_t>(p.z) == std::bit_cast<std::uint32_t>(recorded.position.z);
    } else {
        // The recorder repeats its last pose while there is no plane, so a repeated position
        // counts as agreement. The first pose has nothing before it and needs a plane.
        same = poseIndex_ > 0 && recorded.position == file_.poses[poseIndex_ - 1].position;
    }
    // Step 150 at 0.02 s gives about 3 s. Only the first difference is kept, as later steps return
    // early.
    if (!same) {
        divergedAt_ = static_cast<double>(steps_) * static_cast<double>(file_.fixedStep);
    }
    ++poseIndex_;
}

void ReplayPlayer::endFrame()
{
    if (state_ == State::Starting) {
        // The frame in which the replay was asked for is not counted as played: the first recorded
        // frame is the next one.
        if (std::string error = begin(); !error.empty()) {
            Log::warning("replay: " + error);
        }
        return;
    }
    if (state_ != State::Playing) {
        return;
    }
    ++framesPlayed_;
    if (!advance()) {
        end();
    }
}

void ReplayPlayer::end()
{
    state_ = State::Idle;
    finished_ = true;
    frameReady_ = false;
    reader_.reset();
    engine_.setFrameLength({});
    if (VirtualInput* input = engine_.service<VirtualInput>()) {
        input->releaseAllAxes();
    }
    if (atEnd_ == AtEnd::Quit) {
        engine_.quit();
        return;
    }
    // Given back before the menu loads, so the menu shows the player's own progress and not the
    // recorded values.
    if (playerStore_) {
        engine_.swapPreferences(std::move(playerStore_));
    }
    engine_.scenes().loadScene(0);
}

} // namespace fg
