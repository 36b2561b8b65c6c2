#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

class Engine;

/// The ears of the scene, usually on the camera: the audio system hears from the first enabled
/// and active listener's position and orientation. The master volume and pause belong to the whole
/// game, not to one listener; the static helpers reach them through the engine's AudioSystem and do
/// nothing (volume reads 1, pause false) in an engine without one.
class AudioListener : public Behaviour {
public:
    /// Master volume 0-1 (clamped).
    static float volume(const Engine& engine);
    static void setVolume(Engine& engine, float volume);
    /// While paused no sound moves on.
    static bool paused(const Engine& engine);
    static void setPaused(Engine& engine, bool paused);

    static void reflect(TypeBuilder<AudioListener>& t);
};

inline void AudioListener::reflect(TypeBuilder<AudioListener>& t)
{
    t.name("AudioListener").base<Behaviour>();
}

} // namespace fg
