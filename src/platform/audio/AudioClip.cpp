/*
 * Turns float samples into 16-bit PCM in two passes, the first to find the largest finite
 * magnitude and the second to scale by it, and derives a clip's duration from its sample count and
 * rate.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace fg {

double AudioClip::lengthSeconds() const
{
    if (sampleRate <= 0)
        return 0.0;
    return static_cast<double>(samples.size()) / sampleRate;
}

AudioClip AudioClip::fromFloat(std::string name, std::span<const float> samples, bool loop, int sampleRate)
{
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = sampleRate;
    clip.loop = loop;

    float peak = 0.0f;
    for (float s : samples)
        if (std::isfinite(s))
            peak = std::max(peak, std::abs(s));

    clip.samples.resize(samples.size(), 0);
    if (peak <= 0.0f)
        return clip;
    // With a peak of 0.5 the scale is about 58407, so 0.5 becomes 29204 and -0.25 becomes -14602.
    const float scale = kPeakLevel * 32767.0f / peak;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!std::isfinite(samples[i]))
            continue;
        const float v = std::clamp(std::round(samples[i] * scale), -32767.0f, 32767.0f);
        clip.samples[i] = static_cast<std::int16_t>(v);
    }
    return clip;
}

} // namespace fg
