#pragma once

#include "platform/audio/AudioOutput.h"

#include <memory>
#include <string>
#include <unordered_map>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace fg {

/// Sound through OpenAL Soft: one AL buffer per clip (made on first use), one AL source per voice.
/// Distances map to AL's reference and maximum distance with the clamped inverse or linear model
/// (per source where the library offers AL_EXT_SOURCE_DISTANCE_MODEL, else inverse for all).
/// OpenAL has one Doppler factor per context, so a voice's Doppler level scales its velocity
/// relative to the listener instead. The game's z-forward frame is mirrored into AL's -z-forward one.
class OpenAlAudioOutput : public AudioOutput {
public:
    /// Opens the device called `deviceName` (empty: the system's default). Null, with a logged
    /// note, when no device or context can be made.
    static std::unique_ptr<OpenAlAudioOutput> open(const std::string& deviceName);
    ~OpenAlAudioOutput() override;
    OpenAlAudioOutput(const OpenAlAudioOutput&) = delete;
    OpenAlAudioOutput& operator=(const OpenAlAudioOutput&) = delete;

    const char* name() const override { return "openal"; }
    VoiceId start(const AudioClip& clip, const VoiceParams& params, double offsetSeconds) override;
    void update(VoiceId voice, const VoiceParams& params) override;
    void setPaused(VoiceId voice, bool paused) override;
    void stop(VoiceId voice) override;
    void setListener(const ListenerParams& listener) override;

private:
    OpenAlAudioOutput(ALCdevice_struct* device, ALCcontext_struct* context);
    unsigned bufferFor(const AudioClip& clip);
    void apply(unsigned source, const VoiceParams& params) const;

    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    bool perSourceModel_ = false;
    bool warnedNoSource_ = false;
    glm::vec3 listenerVelocity_ { 0.0f };
    std::unordered_map<const AudioClip*, unsigned> buffers_;
    std::unordered_map<VoiceId, unsigned> sources_; // voices without a source (AL ran out) are absent
    VoiceId next_ = 1;
};

} // namespace fg
