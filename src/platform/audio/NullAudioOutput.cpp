/*
 * Keeps one record per started voice, which update and setPaused edit and stop erases. Ids count
 * up and are not reused, so a call with an unknown or stopped id finds no record and changes
 * nothing.
 */
#include "platform/audio/NullAudioOutput.h"

namespace fg {

AudioOutput::VoiceId NullAudioOutput::start(
    const AudioClip& clip, const VoiceParams& params, double offsetSeconds)
{
    (void)offsetSeconds;
    const VoiceId id = next_++;
    voices_[id] = Voice { clip.name, params, false };
    return id;
}

void NullAudioOutput::update(VoiceId voice, const VoiceParams& params)
{
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.params = params;
    }
}

void NullAudioOutput::setPaused(VoiceId voice, bool paused)
{
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.paused = paused;
    }
}

void NullAudioOutput::stop(VoiceId voice)
{
    voices_.erase(voice);
}

} // namespace fg
