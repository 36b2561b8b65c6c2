/*
 * set() turns cutoff and resonance into coefficients, and process() uses them to solve one step
 * directly, with ic1 and ic2 carrying the state to the next sample.
 */
#include "platform/audio/StateVariableFilter.h"

#include <algorithm>
#include <cmath>

namespace fg {

StateVariableFilter::StateVariableFilter(float cutoffHz, float q, int sampleRate)
    : sampleRate(std::max(sampleRate, 1))
{
    set(cutoffHz, q);
}

void StateVariableFilter::set(float cutoffHz, float q)
{
    // The tangent below grows without bound at half the sample rate; at 48000 Hz the cap is 23520
    // Hz.
    const float nyquistGuard = 0.49f * static_cast<float>(sampleRate);
    const float fc = std::clamp(std::isfinite(cutoffHz) ? cutoffHz : 1.0f, 1.0f, nyquistGuard);
    const float res = std::isfinite(q) ? std::max(q, 0.1f) : 0.707f;
    const float g = std::tan(3.14159265f * fc / static_cast<float>(sampleRate));
    k = 1.0f / res;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

StateVariableFilter::Output StateVariableFilter::process(float input)
{
    const float v3 = input - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    // The three outputs add up to the input.
    return Output { v2, k * v1, input - k * v1 - v2 };
}

void StateVariableFilter::reset()
{
    ic1 = 0.0f;
    ic2 = 0.0f;
}

} // namespace fg
