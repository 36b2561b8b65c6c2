#pragma once

namespace fg {

/// A resonant two-pole state-variable filter (trapezoidal integration) giving low-pass, band-pass
/// and high-pass outputs from one input. Its cutoff may change every sample without clicks or
/// instability, which the sweeps and swells of the synthesised clips rely on.
class StateVariableFilter {
public:
    struct Output {
        float low;
        /// Band-pass scaled to unity gain at the cutoff.
        float band;
        float high;
    };

    /// `cutoffHz` is clamped to 1 Hz .. 0.49 x `sampleRate`; `q` (resonance, 0.5 = gentle,
    /// 0.707 = flat, 5+ = ringing) to at least 0.1.
    StateVariableFilter(float cutoffHz, float q, int sampleRate);

    /// Changes cutoff and resonance, keeping the filter's state (same clamping as the constructor).
    void set(float cutoffHz, float q);
    /// Filters one sample.
    Output process(float input);
    /// Clears the state (silence in, silence out).
    void reset();

private:
    int sampleRate;
    float k = 1.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float a3 = 0.0f;
    float ic1 = 0.0f;
    float ic2 = 0.0f;
};

} // namespace fg
