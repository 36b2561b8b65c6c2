/*
 * Chooses the listener to hear from by following the camera that draws, and forwards the game-wide
 * volume and pause to the engine's AudioSystem. The service is looked up on each call, so nothing
 * is stored here and an engine without one gets the defaults.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace fg {

const AudioListener* AudioListener::current(const World& world)
{
    if (const Camera* view = Camera::current(world)) {
        // Only the camera's own object is scanned, not its children. A disabled listener is passed
        // over, so a camera that has no other falls through to the world search.
        for (const auto& c : view->object().components()) {
            if (c->type().isA(typeOf<AudioListener>())) {
                const auto* ears = static_cast<const AudioListener*>(c.get());
                if (ears->isActiveAndEnabled()) {
                    return ears;
                }
            }
        }
    }
    return world.findFirst<AudioListener>();
}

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
