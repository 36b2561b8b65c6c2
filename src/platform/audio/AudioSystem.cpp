/*
 * Owns the clips and the output, and drives the sources that have voices. A source enters the list
 * through attach when a voice starts and leaves through detach when it has none. endFrame measures
 * the real time since the last call, hands the listener's pose and velocity to the output, then
 * advances the listed sources. Clip names resolve through three maps: finished clips, clips being
 * made on worker threads, and sample-less clips of known length.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/audio/OpenAlAudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PoseInterpolation.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace fg {

AudioSystem::AudioSystem(Engine& engine, const Options& options)
    : engine_(engine)
{
    if (!options.nullOutput) {
        output_ = OpenAlAudioOutput::open(options.deviceName);
        if (!output_) {
            Log::info("Audio: playing silently (null output)");
        }
    }
    // Covers both a requested null output and a device that failed to open, so output_ is set from
    // here on and is used without null checks.
    if (!output_) {
        output_ = std::make_unique<NullAudioOutput>();
    }
    // Starting from the present time makes the first endFrame measure from construction and not
    // from the clock's zero.
    lastFrameTime_ = engine_.time().realTime();
    if (options.prepareClips) {
        for (const std::string& name : ClipSynth::names()) {
            // The task copies the name because it can outlive this loop step. A future from
            // std::async waits in its destructor, so tearing the system down blocks until
            // unfinished clips are done.
            preparing_.emplace(
                name, std::async(std::launch::async, [name] { return ClipSynth::shared(name); }));
        }
    }
}

AudioSystem::~AudioSystem()
{
    // The world goes before the services, so normally nothing is left; a source that outlives us
    // must not reach back.
    for (AudioSource* source : sounding_) {
        // No stop calls are made, so the output may still hold these clips; clips_ and unmade_
        // keep them alive until output_ is destroyed.
        source->voices_.clear();
        source->system_ = nullptr;
    }
}

void AudioSystem::setListenerVolume(float volume)
{
    if (!std::isnan(volume)) {
        listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    }
}

void AudioSystem::setListenerPaused(bool paused)
{
    listenerPaused_ = paused;
    for (AudioSource* source : sounding_) {
        source->syncPaused(silenced());
    }
}

void AudioSystem::applicationPaused(bool paused)
{
    applicationPaused_ = paused;
    for (AudioSource* source : sounding_) {
        // silenced() joins both pauses, so ending this one keeps voices quiet while the listener's
        // still holds. Sources learn of it at once, without waiting for endFrame.
        source->syncPaused(silenced());
    }
}

std::shared_ptr<const AudioClip> AudioSystem::clip(std::string_view name)
{
    if (auto it = clips_.find(name); it != clips_.end()) {
        return it->second;
    }
    std::shared_ptr<const AudioClip> made;
    if (auto it = preparing_.find(name); it != preparing_.end()) {
        // This waits if the worker is not done yet. A future gives its value only once, so the
        // entry is erased and the result is kept in clips_.
        made = it->second.get();
        preparing_.erase(it);
    } else {
        made = ClipSynth::shared(name);
    }
    // A null result is not stored, since an entry in clips_ marks the name as taken for addClip.
    if (made) {
        clips_.emplace(std::string(name), made);
    }
    return made;
}

AudioSystem::VoiceClip AudioSystem::voiceClip(std::string_view name)
{
    // Added or already made clips skip this branch and play as they are, with their own length.
    if (!output_->readsSamples() && !clips_.contains(name)) {
        if (auto it = unmade_.find(name); it != unmade_.end()) {
            return it->second;
        }
        if (const std::optional<std::size_t> count = ClipSynth::sampleCount(name)) {
            auto standIn = std::make_shared<AudioClip>();
            standIn->name = std::string(name);
            // The length comes from the count alone: 44100 samples at the default 22050 Hz give 2
            // s. Storing the result hands later voices the same clip object.
            VoiceClip v { standIn, static_cast<double>(*count) / static_cast<double>(standIn->sampleRate) };
            unmade_.emplace(std::string(name), v);
            return v;
        }
    }
    std::shared_ptr<const AudioClip> made = clip(name);
    return { made, made ? made->lengthSeconds() : 0.0 };
}

bool AudioSystem::addClip(AudioClip clip)
{
    // A built-in clip that voices have played unmade counts as taken, as a made one does.
    if (clip.samples.empty() || clip.sampleRate <= 0 || clips_.contains(clip.name)
        || unmade_.contains(clip.name)) {
        return false;
    }
    // The name is copied out first because the clip is moved from within the call below, where the
    // order of the arguments is not fixed.
    std::string name = clip.name;
    clips_.emplace(std::move(name), std::make_shared<const AudioClip>(std::move(clip)));
    return true;
}

void AudioSystem::attach(AudioSource& source)
{
    // A source with several voices must be listed once, or it would be advanced more than once a
    // frame.
    if (source.system_ != this) {
        source.system_ = this;
        sounding_.push_back(&source);
    }
}

void AudioSystem::detach(AudioSource& source)
{
    // The order of the list carries no meaning, so the last entry can fill the gap.
    auto it = std::find(sounding_.begin(), sounding_.end(), &source);
    if (it != sounding_.end()) {
        *it = sounding_.back();
        sounding_.pop_back();
    }
    source.system_ = nullptr;
}

void AudioSystem::endFrame()
{
    const double now = engine_.time().realTime();
    const double frameSeconds = std::max(0.0, now - lastFrameTime_);
    lastFrameTime_ = now;

    AudioOutput::ListenerParams listener;
    listener.gain = listenerVolume_;
    if (const AudioListener* ears = AudioListener::current(engine_.world())) {
        const Transform::Pose pose = PoseInterpolation::drawPose(ears->transform());
        listener.position = pose.position;
        listener.forward = pose.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
        listener.up = pose.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
        // The ears' velocity comes from their motion since the last frame; a switch to other ears
        // or a jump faster than anything flies (a camera placed anew) is not motion and bends no pitch.
        if (hasListenerPosition_ && lastListener_ == ears && frameSeconds > 0.0) {
            const glm::vec3 velocity
                = (listener.position - lastListenerPosition_) / static_cast<float>(frameSeconds);
            // Moving 0.5 m in 0.02 s is 25 m/s and counts; 20 m in the same time is 1000 m/s, so
            // the velocity stays zero.
            if (glm::length(velocity) <= kMaxListenerSpeed) {
                listener.velocity = velocity;
            }
        }
        // Stored after a jump as well, so the next frame measures from the new place.
        lastListenerPosition_ = listener.position;
        lastListener_ = ears;
        hasListenerPosition_ = true;
    } else {
        hasListenerPosition_ = false;
        // Forgetting the ears makes the next listener start without a velocity. The pointer is
        // only compared, never followed, so it may outlast its listener.
        lastListener_ = nullptr;
    }
    output_->setListener(listener);

    // Backwards: a source whose last voice ends leaves the list by swapping with the back.
    for (std::size_t i = sounding_.size(); i-- > 0;) {
        // The entry swapped into slot i comes from a higher index and has had its turn, so no
        // source is skipped or advanced twice.
        if (i < sounding_.size()) {
            sounding_[i]->advance(now, frameSeconds, silenced());
        }
    }
}

} // namespace fg
