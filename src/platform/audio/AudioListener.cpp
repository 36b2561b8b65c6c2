#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace fg {

float AudioListener::volume(const Engine& engine)
{
    const AudioSystem* audio = engine.service<AudioSystem>();
    return audio ? audio->listenerVolume() : 1.0f;
}

void AudioListener::setVolume(Engine& engine, float volume)
{
    if (AudioSystem* audio = engine.service<AudioSystem>()) {
        audio->setListenerVolume(volume);
    }
}

bool AudioListener::paused(const Engine& engine)
{
    const AudioSystem* audio = engine.service<AudioSystem>();
    return audio && audio->listenerPaused();
}

void AudioListener::setPaused(Engine& engine, bool paused)
{
    if (AudioSystem* audio = engine.service<AudioSystem>()) {
        audio->setListenerPaused(paused);
    }
}

} // namespace fg
