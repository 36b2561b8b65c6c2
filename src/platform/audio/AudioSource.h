#pragma once

#include "platform/audio/AudioOutput.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/Value.h"
#include "platform/scene/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace fg {

class AudioSystem;

/// Plays clips from its object: one main clip (`play`, `stop`, `pause`, looping or not) and any
/// number of one-shots (`playOneShot`) that overlap each other and the main clip, each on its own
/// voice and each ending by itself.
///
/// Sound runs in real time: the time scale does not touch it (a frozen game keeps its music), only
/// the listener's pause does. A non-looping clip ends after its length / pitch seconds of unpaused
/// real time; the state is the same with or without a sound device. A source that is disabled or
/// whose object goes inactive stops. With no AudioSystem in the engine the source stays silent and
/// never plays.
///
/// By default a source is heard as if it sat at the listener (`spatial` false); a spatial one fades
/// between `minDistance` and `maxDistance` and takes a Doppler shift scaled by `doppler`.
class AudioSource : public Behaviour {
public:
    static constexpr float kMaxPitch = 3.0f;
    static constexpr float kMaxDoppler = 5.0f;

    std::string clip; ///< clip name; empty for none
    bool loop = false; ///< the main clip starts over at its end; one-shots never loop
    bool playOnWake = true; ///< plays the main clip each time the source becomes enabled and active
    bool spatial = false;
    float minDistance = 1.0f; ///< metres, >= 0
    float maxDistance = 500.0f; ///< metres, >= minDistance
    float doppler = 1.0f; ///< 0-5
    AudioRolloff rolloff = AudioRolloff::Inverse;

    AudioSource() = default;
    ~AudioSource() override;

    /// Playback rate of every voice of this source, 0 (stands still) to 3; clamped, NaN ignored.
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    /// 0-1; clamped, NaN ignored. One-shots play at this volume times their own scale.
    float volume() const { return volume_; }
    void setVolume(float volume);

    /// True while any voice of this source plays and is not paused by `pause` (the listener's pause
    /// does not change it).
    bool isPlaying() const;
    /// Writing the read-only-looking field plays (true, when not playing yet) or stops (false).
    void setPlaying(bool playing);
    /// Seconds into the main clip, 0 when it is not playing.
    double time() const;
    /// Voices now playing or paused (the main clip and the one-shots).
    std::size_t voiceCount() const { return voices_.size(); }

    /// (Re)starts the main clip from its beginning; resumes paused one-shots. Does nothing (with a
    /// warning) on a disabled or inactive source or for a clip name that does not exist.
    void play();
    /// Ends the main clip and every one-shot.
    void stop();
    /// Holds every voice where it is until `play` or `unPause`.
    void pause();
    void unPause();
    /// Plays `clipName` once on a voice of its own at `volumeScale` (0-1) times the source volume.
    void playOneShot(const std::string& clipName, float volumeScale = 1.0f);

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<AudioSource>& t);

private:
    friend class AudioSystem;

    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0; ///< seconds into the clip
        double length = 0.0;
        double clock = 0.0; ///< real time up to which `position` is counted
        float volumeScale = 1.0f;
        bool oneShot = false;
        bool paused = false;
        bool outputPaused = false;
        AudioOutput::VoiceId id = 0;
    };

    void startVoice(const std::string& clipName, bool oneShot, float volumeScale);
    AudioOutput::VoiceParams params(const Voice& voice) const;
    /// Called by the audio system at the end of each frame: progress, ends, what the output hears.
    void advance(double now, double frameSeconds, bool silenced);
    void syncPaused(bool silenced);
    /// Ends every voice (also in the output) and leaves the system's list.
    void release();

    std::vector<Voice> voices_;
    AudioSystem* system_ = nullptr; ///< set while voices exist
    float pitch_ = 1.0f;
    float volume_ = 1.0f;
    glm::vec3 lastPosition_ { 0.0f };
    glm::vec3 velocity_ { 0.0f };
};

inline void AudioSource::reflect(TypeBuilder<AudioSource>& t)
{
    t.name("AudioSource").base<Behaviour>();
    t.asset("clip", &AudioSource::clip, AssetKind::Clip);
    t.field("loop", &AudioSource::loop);
    t.property<float>("pitch", &AudioSource::pitch, &AudioSource::setPitch);
    t.property<float>("volume", &AudioSource::volume, &AudioSource::setVolume);
    t.field("playOnWake", &AudioSource::playOnWake);
    t.field("spatial", &AudioSource::spatial);
    t.field("minDistance", &AudioSource::minDistance);
    t.field("maxDistance", &AudioSource::maxDistance);
    t.field("doppler", &AudioSource::doppler);
    t.field("rolloff", &AudioSource::rolloff, { "inverse", "linear" });
    t.property<bool>("isPlaying", &AudioSource::isPlaying, &AudioSource::setPlaying);
    // Read-only: the voices now playing or paused (overlapping one-shots count one each).
    FieldInfo voices;
    voices.name = "voiceCount";
    voices.kind = FieldKind::Int;
    voices.get = [](const Component& c) {
        return Value(static_cast<int>(static_cast<const AudioSource&>(c).voiceCount()));
    };
    voices.set = [](Component&, const Value&) { return false; };
    t.info().fields.push_back(std::move(voices));
    t.op("play", &AudioSource::play);
    t.op("stop", &AudioSource::stop);
    t.op("pause", &AudioSource::pause);
    t.op("unPause", &AudioSource::unPause);
}

extern template const TypeInfo& TypeRegistry::add<AudioSource>();

} // namespace fg
