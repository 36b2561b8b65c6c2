/*
 * Keeps the voices of one source and steps them through real time, telling the output what to
 * start, update, pause and stop. startVoice attaches the source to the AudioSystem and adds a
 * voice; advance then moves the voices on at the end of each frame, and the source detaches when
 * none is left. Positions are counted here from the clock and never read back from the output.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PoseInterpolation.h"

#include <algorithm>
#include <cmath>

namespace fg {

namespace {

// Floating error of summed frame times must not keep a finished clip alive for another frame.
constexpr double kEndTolerance = 1e-6;

} // namespace

AudioSource::~AudioSource()
{
    release();
}

void AudioSource::setPitch(float pitch)
{
    if (!std::isnan(pitch)) {
        pitch_ = std::clamp(pitch, 0.0f, kMaxPitch);
    }
}

void AudioSource::setVolume(float volume)
{
    if (!std::isnan(volume)) {
        volume_ = std::clamp(volume, 0.0f, 1.0f);
    }
}

bool AudioSource::isPlaying() const
{
    return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.paused; });
}

void AudioSource::setPlaying(bool playing)
{
    // A source whose voices are all paused counts as not playing, so writing true restarts the
    // main clip instead of resuming it.
    if (playing && !isPlaying()) {
        play();
    } else if (!playing) {
        stop();
    }
}

double AudioSource::time() const
{
    // A restarted main clip is appended behind one-shots that are still going, so it is not
    // necessarily the first voice.
    for (const Voice& v : voices_) {
        if (!v.oneShot) {
            return v.position;
        }
    }
    return 0.0;
}

void AudioSource::play()
{
    // The main clip starts over: its old voice ends, paused one-shots go on.
    for (std::size_t i = voices_.size(); i-- > 0;) {
        if (!voices_[i].oneShot) {
            if (system_) {
                system_->output().stop(voices_[i].id);
            }
            voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (!voices_.empty()) {
        unPause();
    } else if (system_) {
        // No voices remain at this point, so this only detaches the source; if no new voice starts
        // below, it does not linger in the system's list.
        release();
    }
    if (!clip.empty()) {
        startVoice(clip, false, 1.0f);
    }
}

void AudioSource::stop()
{
    release();
}

void AudioSource::pause()
{
    for (Voice& v : voices_) {
        v.paused = true;
    }
    if (system_) {
        syncPaused(system_->silenced());
    }
}

void AudioSource::unPause()
{
    if (!system_) {
        return;
    }
    const double now = engine().time().realTime();
    // Only voices that were held get a new clock. Resetting it on a running voice would lose the
    // time since its last advance.
    for (Voice& v : voices_) {
        if (v.paused) {
            v.paused = false;
            v.clock = now; // the paused stretch does not count
        }
    }
    syncPaused(system_->silenced());
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale)
{
    if (std::isnan(volumeScale)) {
        volumeScale = 1.0f;
    }
    startVoice(clipName, true, std::clamp(volumeScale, 0.0f, 1.0f));
}

void AudioSource::onEnable()
{
    // Taking the current pose with zero velocity keeps a move made while disabled from counting as
    // speed. It comes before play, whose new voice reads both fields through params.
    lastPosition_ = PoseInterpolation::drawPose(transform()).position;
    velocity_ = glm::vec3(0.0f);
    if (playOnWake && !clip.empty()) {
        play();
    }
}

void AudioSource::onDisable()
{
    release();
}

void AudioSource::startVoice(const std::string& clipName, bool oneShot, float volumeScale)
{
    AudioSystem* audio = engine().service<AudioSystem>();
    if (!audio) {
        return; // no sound in this engine: stay quiet
    }
    if (!isActiveAndEnabled()) {
        Log::warning("AudioSource " + object().path() + ": cannot play '" + clipName
            + "' while the source is disabled or its object inactive");
        return;
    }
    AudioSystem::VoiceClip sound = audio->voiceClip(clipName);
    if (!sound.clip) {
        Log::warning("AudioSource " + object().path() + ": there is no clip called '" + clipName + "'");
        return;
    }
    // A clip without duration never becomes a voice, so advance can divide by the length in fmod
    // without meeting zero.
    if (sound.lengthSeconds <= 0.0) {
        return;
    }
    Voice v;
    v.clip = std::move(sound.clip);
    v.length = sound.lengthSeconds;
    v.clock = engine().time().realTime();
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
    audio->attach(*this);
    v.id = audio->output().start(*v.clip, params(v), 0.0);
    // A voice begun during silence is paused in the output straight away. Recording that in
    // outputPaused lets syncPaused resume it once the silence ends.
    if (audio->silenced()) {
        v.outputPaused = true;
        audio->output().setPaused(v.id, true);
    }
    voices_.push_back(std::move(v));
}

AudioOutput::VoiceParams AudioSource::params(const Voice& v) const
{
    AudioOutput::VoiceParams p;
    p.position = lastPosition_;
    p.velocity = velocity_;
    p.gain = volume_ * v.volumeScale;
    p.pitch = pitch_;
    p.loop = !v.oneShot && loop;
    p.spatial = spatial;
    p.minDistance = std::max(0.0f, minDistance);
    // A maximum below the minimum is raised to it, so the output gets an ordered range whatever
    // the public fields hold.
    p.maxDistance = std::max(p.minDistance, maxDistance);
    p.doppler = std::clamp(doppler, 0.0f, kMaxDoppler);
    p.rolloff = rolloff;
    return p;
}

void AudioSource::advance(double now, double frameSeconds, bool silenced)
{
    // Where it is drawn, which moves every frame, rather than the step pose, which stands still on
    // frames without a physics step and would make the Doppler shift flutter.
    const glm::vec3 position = PoseInterpolation::drawPose(transform()).position;
    velocity_ = frameSeconds > 0.0 ? (position - lastPosition_) / static_cast<float>(frameSeconds)
                                   : glm::vec3(0.0f);
    lastPosition_ = position;

    AudioOutput& out = system_->output();
    for (std::size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        if (!v.paused && !silenced) {
            // A frame of 0.02 s at pitch 1.5 moves the voice on by 0.03 s of its clip; at pitch 0
            // it stands still and does not end.
            v.position += std::max(0.0, now - v.clock) * pitch_;
        }
        // The clock also moves on for held voices, so silent frames are not added in one jump when
        // sound resumes.
        v.clock = now;
        const bool loops = !v.oneShot && loop;
        if (loops) {
            // The remainder handles a long frame that spans several repeats: in a 2 s clip, 4.5
            // becomes 0.5.
            v.position = std::fmod(v.position, v.length);
        } else if (v.position + kEndTolerance >= v.length) {
            out.stop(v.id);
            voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
            // Erasing moves the next voice into slot i and invalidates v, so the index stays and v
            // is not touched again.
            continue;
        }
        out.update(v.id, params(v));
        ++i;
    }
    syncPaused(silenced);
    // This has to come last: detach clears system_, which syncPaused needs, and reorders the list
    // that endFrame is walking.
    if (voices_.empty()) {
        system_->detach(*this);
    }
}

void AudioSource::syncPaused(bool silenced)
{
    if (!system_) {
        return;
    }
    for (Voice& v : voices_) {
        // Two independent holds are merged here, so lifting one does not resume a voice the other
        // still holds. The output is called only when the merged state differs from what it was
        // last told.
        const bool paused = v.paused || silenced;
        if (paused != v.outputPaused) {
            v.outputPaused = paused;
            system_->output().setPaused(v.id, paused);
        }
    }
}

void AudioSource::release()
{
    if (!system_) {
        voices_.clear();
        return;
    }
    // Voices stop in the output before the list drops its clip references, because a clip must
    // outlive the voice playing it.
    for (const Voice& v : voices_) {
        system_->output().stop(v.id);
    }
    voices_.clear();
    system_->detach(*this);
}

} // namespace fg
