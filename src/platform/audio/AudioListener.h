#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

class Engine;
class World;

/// The ears of the scene, on a camera: the audio system hears from the listener on the camera
/// that draws (see Camera::current), so the ears go wherever the view goes; when that camera has
/// none, from the first enabled and active listener. Position and velocity are those the listener
/// is drawn at (see PoseInterpolation), and Doppler shifts come from the sources' velocities
/// relative to the listener's own. The master volume and pause belong to the whole game, not to
/// one listener; the static helpers reach them through the engine's AudioSystem and do nothing
/// (volume reads 1, pause false) in an engine without one.
class AudioListener : public Behaviour {
public:
    /// The listener heard from now, or null when there is none.
    static const AudioListener* current(const World& world);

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

extern template const TypeInfo& TypeRegistry::add<AudioListener>();

} // namespace fg
