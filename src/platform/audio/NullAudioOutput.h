#pragma once

#include "platform/audio/AudioOutput.h"

#include <map>
#include <string>

namespace fg {

/// An output that plays nothing but remembers what it was told, for machines without a sound
/// device (CI, the headless runner) and for tests that look at what would be heard.
class NullAudioOutput : public AudioOutput {
public:
    struct Voice {
        std::string clip;
        VoiceParams params;
        bool paused = false;
    };

    const char* name() const override { return "null"; }
    bool readsSamples() const override { return false; }
    VoiceId start(const AudioClip& clip, const VoiceParams& params, double offsetSeconds) override;
    void update(VoiceId voice, const VoiceParams& params) override;
    void setPaused(VoiceId voice, bool paused) override;
    void stop(VoiceId voice) override;
    void setListener(const ListenerParams& listener) override { listener_ = listener; }

    /// The voices that have been started and not stopped, by id.
    const std::map<VoiceId, Voice>& voices() const { return voices_; }
    const ListenerParams& listener() const { return listener_; }

private:
    std::map<VoiceId, Voice> voices_;
    ListenerParams listener_;
    VoiceId next_ = 1;
};

} // namespace fg
