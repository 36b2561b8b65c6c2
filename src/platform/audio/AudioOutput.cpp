/*
 * Computes how loud a voice is heard and how far its pitch shifts, purely from the voice and
 * listener parameters.
 */
#include "platform/audio/AudioOutput.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace fg {

float AudioOutput::heardGain(const VoiceParams& voice, const ListenerParams& listener)
{
    const float gain = std::clamp(voice.gain, 0.0f, 1.0f) * std::clamp(listener.gain, 0.0f, 1.0f);
    if (!voice.spatial) {
        return gain;
    }
    const float minDistance = std::max(voice.minDistance, 0.0f);
    const float maxDistance = std::max(voice.maxDistance, minDistance);
    const float d = std::clamp(glm::length(voice.position - listener.position), minDistance, maxDistance);
    if (voice.rolloff == AudioRolloff::Linear) {
        // Equal distances leave no range to fade over and would divide by zero, so the gain stays
        // unfaded.
        return maxDistance > minDistance ? gain * (1.0f - (d - minDistance) / (maxDistance - minDistance))
                                         : gain;
    }
    // With a minimum of 2 and d of 8, a gain of 1 becomes 0.25. d is 0 only when minDistance is
    // too, and the test avoids 0 / 0.
    return d > 0.0f ? gain * minDistance / d : gain;
}

float AudioOutput::dopplerShift(const VoiceParams& voice, const ListenerParams& listener)
{
    const glm::vec3 toListener = listener.position - voice.position;
    const float distance = glm::length(toListener);
    if (!voice.spatial || voice.doppler <= 0.0f || distance < 1e-4f) {
        return 1.0f;
    }
    // The listener stands still and the voice moves at the difference of their velocities.
    const glm::vec3 relative = std::clamp(voice.doppler, 0.0f, 5.0f) * (voice.velocity - listener.velocity);
    // The cap keeps the divisor above zero and the factor near 100 at most. Approaching at 34.33
    // m/s gives 343.3 / 308.97, about 1.11.
    const float towards = std::min(glm::dot(relative, toListener) / distance, kSpeedOfSound * 0.99f);
    return kSpeedOfSound / (kSpeedOfSound - towards);
}

} // namespace fg
