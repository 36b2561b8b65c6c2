#pragma once

#include "platform/audio/AudioClip.h"

namespace fg {

/// The two built-in music loops: four bars at 120 beats per minute (8 s), drawn with simple
/// synthesiser voices. Every note tail and echo that runs past the end is folded back onto the
/// start, so the loops repeat seamlessly.
class MusicSynth {
public:
    /// Length of either loop, in seconds.
    static constexpr double kLoopSeconds = 8.0;

    /// Calm loop for the menu: soft pad, plucked arpeggio, round bass and a flute-like tune over
    /// Cmaj7 - Am7 - Fmaj7 - Gadd9.
    static AudioClip menuMusic();
    /// Driving loop for missions: drums, pulsing bass, chord stabs and a square lead over
    /// Am - F - C - G.
    static AudioClip missionMusic();
};

} // namespace fg
