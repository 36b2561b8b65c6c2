#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fg {

/// A sound held in memory: 16-bit signed mono PCM with its sample rate and a loop hint.
struct AudioClip {
    /// Sample rate of the clips the game builds itself, in Hz (mono, to keep memory small).
    static constexpr int kSampleRate = 22050;
    /// Peak level that `fromFloat` scales to: -1 dBFS, as a fraction of full scale.
    static constexpr float kPeakLevel = 0.891251f;

    std::string name;
    /// Samples per second, in Hz; > 0 for a playable clip.
    int sampleRate = kSampleRate;
    /// One channel of samples, full scale -32768..32767.
    std::vector<std::int16_t> samples;
    /// True when the clip is made to repeat seamlessly (its last sample leads into its first).
    bool loop = false;

    /// Duration in seconds (0 when the sample rate is not positive).
    double lengthSeconds() const;

    /// A clip built from float samples of any scale, scaled so that the largest magnitude sits at
    /// `kPeakLevel` of full scale. Silent input (all zeros) stays silent; non-finite samples are
    /// treated as 0 so that one bad value cannot turn the whole clip into noise.
    static AudioClip fromFloat(
        std::string name, std::span<const float> samples, bool loop, int sampleRate = kSampleRate);
};

} // namespace fg
