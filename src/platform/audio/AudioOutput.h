#pragma once

#include "platform/audio/AudioClip.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace fg {

/// How a positional voice fades with distance between its minimum and maximum distance.
enum class AudioRolloff {
    Inverse, ///< gain = min / (min + (d - min)), d clamped to [min, max]
    Linear, ///< gain falls in a straight line from 1 at min to 0 at max
};

/// Where sound goes: a device (OpenAL Soft) or nowhere (the null output). The audio system owns
/// the playback state (what plays, how far it has got, when it ends) and tells the output what to
/// mix, so both outputs leave exactly the same state behind.
///
/// Coordinates are the game's (x right, y up, z forward); an output converts them if it must.
class AudioOutput {
public:
    using VoiceId = std::uint32_t; ///< 0 is never a voice

    /// What one playing clip sounds like this frame.
    struct VoiceParams {
        glm::vec3 position { 0.0f }; ///< world position, metres (ignored unless `spatial`)
        glm::vec3 velocity { 0.0f }; ///< metres per second, for the Doppler shift
        float gain = 1.0f; ///< 0-1, before the listener's volume
        float pitch = 1.0f; ///< playback rate, 0-3 (1: as recorded)
        bool loop = false;
        bool spatial = false; ///< false: heard as if at the listener, without distance or Doppler
        float minDistance = 1.0f; ///< metres; full volume up to here
        float maxDistance = 500.0f; ///< metres; no further fading beyond here
        float doppler = 1.0f; ///< 0 (none) to 5, scales the Doppler shift of this voice
        AudioRolloff rolloff = AudioRolloff::Inverse;
    };

    /// The ears: position and orientation of the listener and the master volume.
    struct ListenerParams {
        glm::vec3 position { 0.0f };
        glm::vec3 velocity { 0.0f };
        glm::vec3 forward { 0.0f, 0.0f, 1.0f };
        glm::vec3 up { 0.0f, 1.0f, 0.0f };
        float gain = 1.0f; ///< 0-1, scales everything
    };

    /// Speed of sound for the Doppler shift, m/s.
    static constexpr float kSpeedOfSound = 343.3f;

    /// The gain a voice is heard at: its own gain times the listener's, faded by distance as an
    /// output's clamped inverse or linear model does (1 for a voice that is not spatial).
    static float heardGain(const VoiceParams& voice, const ListenerParams& listener);
    /// The factor the Doppler shift multiplies a voice's pitch by: from the velocities of the
    /// voice and the listener along the line between them, relative to each other, scaled by the
    /// voice's Doppler level (1 when not spatial or when they move alike).
    static float dopplerShift(const VoiceParams& voice, const ListenerParams& listener);

    virtual ~AudioOutput() = default;

    /// "openal" or "null".
    virtual const char* name() const = 0;
    /// False for an output that never reads a clip's samples (it mixes nothing): voices may then
    /// start with a clip that holds the name and no samples.
    virtual bool readsSamples() const { return true; }
    /// Starts `clip` at `offsetSeconds` into it; returns the new voice (never 0). The clip must stay
    /// alive while the voice plays.
    virtual VoiceId start(const AudioClip& clip, const VoiceParams& params, double offsetSeconds) = 0;
    virtual void update(VoiceId voice, const VoiceParams& params) = 0;
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    /// Ends the voice; its id is not used again.
    virtual void stop(VoiceId voice) = 0;
    virtual void setListener(const ListenerParams& listener) = 0;
};

} // namespace fg
