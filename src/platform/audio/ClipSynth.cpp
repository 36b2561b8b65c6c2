#include "platform/audio/ClipSynth.h"

#include "platform/audio/MusicSynth.h"
#include "platform/audio/NoiseGenerator.h"
#include "platform/audio/StateVariableFilter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <numeric>

// Index
// - Shared helpers: sample counts, cyclic rendering, fades
// - Loops: engine, wind
// - One-shots: click, crash, splash, skid, boost, ring, star, drop
// - Name table

namespace fg {

namespace {

//-------------------------------------------------------------------------------------------------
// Shared helpers
//-------------------------------------------------------------------------------------------------

constexpr int kRate = AudioClip::kSampleRate;
constexpr float kSampleTime = 1.0f / static_cast<float>(kRate);
constexpr double kTwoPi = 6.283185307179586;

std::size_t samplesFor(double seconds)
{
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

float timeOf(std::size_t i)
{
    return static_cast<float>(i) * kSampleTime;
}

// How long each clip is, in seconds: the makers below size their buffers from these, and the
// name table reports them without making anything.
constexpr struct {
    double engine = 1.0;
    double wind = 2.0;
    double click = 0.04;
    double crash = 1.5;
    double splash = 1.2;
    double skid = 0.6;
    double boost = 1.0;
    double ring = 0.9;
    double star = 0.6;
    double drop = 1.4;
} kSeconds;

// Runs the stateful `sampleAt(i)` over 0..length-1 several times and keeps the last pass. Every
// input of a loop is periodic in `length`, so once the filters inside `sampleAt` have settled, the
// state at the end of a pass is the state its start needs: the kept pass wraps seamlessly.
template <typename SampleAt>
std::vector<float> renderCyclic(std::size_t length, int passes, SampleAt&& sampleAt)
{
    std::vector<float> out(length);
    for (int pass = 0; pass < passes; ++pass)
        for (std::size_t i = 0; i < length; ++i)
            out[i] = sampleAt(i);
    return out;
}

std::vector<float> whiteNoise(std::size_t length, std::uint32_t seed)
{
    NoiseGenerator rng(seed);
    std::vector<float> noise(length);
    for (float& s : noise)
        s = rng.white();
    return noise;
}

void removeMean(std::vector<float>& buffer)
{
    if (buffer.empty())
        return;
    const double mean
        = std::accumulate(buffer.begin(), buffer.end(), 0.0) / static_cast<double>(buffer.size());
    for (float& s : buffer)
        s -= static_cast<float>(mean);
}

// Raised-cosine fade-in and fade-out, so a one-shot starts and ends at silence instead of a step.
void fadeEnds(std::vector<float>& buffer, double fadeInSeconds, double fadeOutSeconds)
{
    const std::size_t n = buffer.size();
    const std::size_t in = std::min(samplesFor(fadeInSeconds), n);
    const std::size_t out = std::min(samplesFor(fadeOutSeconds), n);
    for (std::size_t i = 0; i < in; ++i)
        buffer[i] *= 0.5f - 0.5f * std::cos(3.14159265f * static_cast<float>(i) / static_cast<float>(in));
    for (std::size_t i = 0; i < out; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(out);
        buffer[n - 1 - i] *= 0.5f - 0.5f * std::cos(3.14159265f * x);
    }
}

// A sine whose frequency moves from `startHz` to `endHz` exponentially with time constant `tau`.
struct Chirp {
    float startHz;
    float endHz;
    float tau;
    double phase = 0.0;

    float next(float t)
    {
        const float f = endHz + (startHz - endHz) * std::exp(-t / tau);
        phase += kTwoPi * f / kRate;
        return static_cast<float>(std::sin(phase));
    }
};

//-------------------------------------------------------------------------------------------------
// Loops
//-------------------------------------------------------------------------------------------------

// One exhaust pulse of a cylinder, t seconds after it fired: two damped resonances of the
// exhaust stack. Starts at zero so a pulse onset is a knock, not a step.
float exhaustPulse(float t)
{
    const float low = std::exp(-t / 0.0065f) * std::sin(static_cast<float>(kTwoPi) * 165.0f * t);
    const float high = std::exp(-t / 0.0025f) * std::sin(static_cast<float>(kTwoPi) * 510.0f * t);
    return low + 0.55f * high;
}

// Propeller piston engine, 1 s. A four-cylinder firing pattern at 60 pulses/s (60 whole pulse
// periods per loop) with uneven cylinders, a body of low harmonics, a 30 Hz crank lump and pulsed
// exhaust hiss, all through a soft low-pass.
AudioClip makeEngine()
{
    const std::size_t length = samplesFor(kSeconds.engine);
    constexpr int kPulses = 60;
    constexpr double kFiringHz = kPulses; // per second of loop
    constexpr std::array<float, 4> kCylinder = { 1.0f, 0.8f, 0.93f, 0.76f };

    NoiseGenerator rng(0xE1A60001u);
    std::array<float, kPulses> gain {};
    for (int k = 0; k < kPulses; ++k)
        gain[k] = kCylinder[k % 4] * rng.uniform(0.9f, 1.1f);
    const std::vector<float> noise = whiteNoise(length, 0xE1A60002u);

    StateVariableFilter hiss(1100.0f, 0.9f, kRate);
    StateVariableFilter tone(1800.0f, 0.8f, kRate);
    const float period = static_cast<float>(1.0 / kFiringHz);

    std::vector<float> out = renderCyclic(length, 3, [&](std::size_t i) {
        const double cycles = static_cast<double>(i) * kFiringHz / kRate;
        const double whole = std::floor(cycles);
        const int pulse = static_cast<int>(whole) % kPulses;
        const int previous = (pulse + kPulses - 1) % kPulses;
        const float since = static_cast<float>((cycles - whole) / kFiringHz);

        const float knock = gain[pulse] * exhaustPulse(since) + gain[previous] * exhaustPulse(since + period);
        const double phase = kTwoPi * cycles; // the firing fundamental
        const float body = static_cast<float>(0.45 * std::sin(phase) + 0.25 * std::sin(2.0 * phase + 0.6)
            + 0.12 * std::sin(3.0 * phase + 1.9) + 0.3 * std::sin(0.5 * phase + 0.3));
        const float puff = std::exp(-since / 0.004f) * gain[pulse];
        const float breath = hiss.process(noise[i]).band * (0.08f + 0.35f * puff);
        return tone.process(knock + body + breath).low;
    });
    removeMean(out);
    return AudioClip::fromFloat("engine", out, true);
}

// Airflow, 2 s. Low rumble plus a moving whistle band, both swelling with a slow envelope
// whose components all repeat within the loop; filtered cyclically so the ends meet.
AudioClip makeWind()
{
    const std::size_t length = samplesFor(kSeconds.wind);
    const std::vector<float> noise = whiteNoise(length, 0x3A1D0001u);
    const std::vector<float> breathNoise = whiteNoise(length, 0x3A1D0002u);

    StateVariableFilter rumble(320.0f, 0.6f, kRate);
    StateVariableFilter whistle(900.0f, 2.8f, kRate);
    StateVariableFilter hiss(2200.0f, 0.7f, kRate);
    StateVariableFilter darken(1700.0f, 0.6f, kRate);

    std::vector<float> out = renderCyclic(length, 3, [&](std::size_t i) {
        const double t = static_cast<double>(i) / kRate;
        // Swell 0.1..1: one slow rise and fall per loop with a gust on top.
        const float swell = static_cast<float>(
            0.55 + 0.28 * std::sin(kTwoPi * 0.5 * t + 0.7) + 0.17 * std::sin(kTwoPi * 1.5 * t + 2.1));
        whistle.set(550.0f + 900.0f * swell, 2.8f);
        const float low = rumble.process(noise[i]).low * (0.45f + 0.55f * swell);
        const float band = whistle.process(breathNoise[i]).band * 0.55f * swell * swell;
        const float air = hiss.process(noise[i]).band * 0.12f * swell;
        // Airflow heard from inside the plane is dull; the top end only adds fizz.
        return darken.process(low + band + air).low;
    });
    removeMean(out);
    return AudioClip::fromFloat("wind", out, true);
}

//-------------------------------------------------------------------------------------------------
// One-shots
//-------------------------------------------------------------------------------------------------

// Interface button click, 40 ms: a bright tick over a short wooden tock.
AudioClip makeClick()
{
    const std::size_t n = samplesFor(kSeconds.click);
    NoiseGenerator rng(0xC11C0001u);
    StateVariableFilter snap(4500.0f, 0.8f, kRate);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = timeOf(i);
        const float tick = std::exp(-t / 0.0022f) * std::sin(static_cast<float>(kTwoPi) * 2300.0f * t);
        const float tock = std::exp(-t / 0.0065f) * std::sin(static_cast<float>(kTwoPi) * 900.0f * t);
        const float edge = snap.process(rng.white()).band * std::exp(-t / 0.0009f);
        out[i] = 0.8f * tick + 0.55f * tock + 0.5f * edge;
    }
    fadeEnds(out, 0.0004, 0.008);
    return AudioClip::fromFloat("click", out, false);
}

// Metal crash, 1.5 s: a noise burst and a low thud, ringing inharmonic plate modes (each a
// slightly detuned pair, for shimmer), crumpling grains, a bounce and debris rattling down.
AudioClip makeCrash()
{
    const std::size_t n = samplesFor(kSeconds.crash);
    NoiseGenerator rng(0xC8A50001u);
    std::vector<float> out(n, 0.0f);

    struct Mode {
        float hz;
        float decay;
        float level;
    };
    constexpr std::array<Mode, 8> kModes = { { { 392.0f, 0.65f, 0.5f }, { 617.0f, 0.52f, 0.42f },
        { 1047.0f, 0.42f, 0.36f }, { 1483.0f, 0.34f, 0.3f }, { 2211.0f, 0.26f, 0.24f },
        { 2969.0f, 0.2f, 0.2f }, { 3821.0f, 0.15f, 0.14f }, { 5129.0f, 0.1f, 0.1f } } };
    for (const Mode& mode : kModes) {
        const float detune = rng.uniform(1.5f, 4.0f);
        const float phaseA = rng.uniform(0.0f, 6.28f);
        const float phaseB = rng.uniform(0.0f, 6.28f);
        for (std::size_t i = 0; i < n; ++i) {
            const float t = timeOf(i);
            const float w = static_cast<float>(kTwoPi) * t;
            const float ring
                = std::sin(w * mode.hz + phaseA) + 0.7f * std::sin(w * (mode.hz + detune) + phaseB);
            out[i] += 0.32f * mode.level * std::exp(-t / mode.decay) * ring;
        }
    }

    // The impact itself: a darkening noise burst with a second, smaller hit (the bounce).
    StateVariableFilter burst(6000.0f, 0.7f, kRate);
    Chirp thud { 115.0f, 42.0f, 0.08f };
    const float bounceAt = 0.19f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = timeOf(i);
        burst.set(1400.0f + 4800.0f * std::exp(-t / 0.12f), 0.7f);
        const float hit = std::exp(-t / 0.045f) + 0.25f * std::exp(-t / 0.35f)
            + (t >= bounceAt ? 0.45f * std::exp(-(t - bounceAt) / 0.04f) : 0.0f);
        out[i] += 1.1f * burst.process(rng.white()).low * hit;
        out[i] += 0.9f * thud.next(t) * std::exp(-t / 0.2f);
    }

    // Crumpling: a dense run of short noisy grains while the airframe folds.
    StateVariableFilter crumple(1500.0f, 1.5f, kRate);
    for (int k = 0; k < 48; ++k) {
        const float at = rng.uniform(0.0f, 0.45f);
        const float level = 0.5f * (1.0f - at / 0.5f) * rng.uniform(0.3f, 1.0f);
        const float decay = rng.uniform(0.002f, 0.008f);
        crumple.set(rng.uniform(700.0f, 4000.0f), 1.5f);
        crumple.reset();
        const std::size_t start = samplesFor(at);
        const std::size_t length = samplesFor(5.0 * decay);
        for (std::size_t j = 0; j < length && start + j < n; ++j) {
            const float t = timeOf(j);
            out[start + j] += level * crumple.process(rng.white()).band * std::exp(-t / decay);
        }
    }

    // Debris: short bright ticks, fewer and quieter as the wreck settles.
    StateVariableFilter debris(3000.0f, 3.0f, kRate);
    for (int k = 0; k < 14; ++k) {
        const float u = rng.uniform(0.0f, 1.0f);
        const float at = 0.12f + 0.95f * u * u;
        const float level = 0.35f * (1.0f - at / 1.2f) * rng.uniform(0.5f, 1.0f);
        debris.set(rng.uniform(1800.0f, 5200.0f), 3.0f);
        debris.reset();
        const std::size_t start = samplesFor(at);
        const std::size_t length = samplesFor(0.03);
        for (std::size_t j = 0; j < length && start + j < n; ++j) {
            const float t = timeOf(j);
            out[start + j] += level * debris.process(rng.white()).band * std::exp(-t / 0.006f);
        }
    }
    fadeEnds(out, 0.0005, 0.35);
    return AudioClip::fromFloat("crash", out, false);
}

// Water splash, 1.2 s: a low plop, a band-passed burst whose centre falls as the water settles,
// a hiss of spray, and bubbles (rising chirps) thinning out towards the end.
AudioClip makeSplash()
{
    const std::size_t n = samplesFor(kSeconds.splash);
    NoiseGenerator rng(0x5F1A0001u);
    std::vector<float> out(n, 0.0f);

    StateVariableFilter body(2400.0f, 0.9f, kRate);
    StateVariableFilter spray(4200.0f, 0.7f, kRate);
    Chirp plop { 190.0f, 85.0f, 0.03f };
    for (std::size_t i = 0; i < n; ++i) {
        const float t = timeOf(i);
        body.set(650.0f + 1900.0f * std::exp(-t / 0.22f), 0.9f);
        const float attack = std::min(1.0f, t / 0.012f);
        const float level = attack * (std::exp(-t / 0.17f) + 0.22f * std::exp(-t / 0.5f));
        out[i] += 1.2f * body.process(rng.white()).band * level;
        out[i] += 0.35f * spray.process(rng.white()).high * attack * std::exp(-t / 0.07f);
        out[i] += 0.5f * plop.next(t) * attack * std::exp(-t / 0.06f);
    }

    // A bubble rings at a pitch set by its size and rises as it nears the surface.
    for (int k = 0; k < 42; ++k) {
        const float u = rng.uniform(0.0f, 1.0f);
        const float at = 0.03f + 0.95f * std::pow(u, 1.6f);
        const float hz = rng.uniform(450.0f, 2100.0f);
        const float decay = rng.uniform(0.006f, 0.02f);
        const float level = 0.28f * (1.0f - at / 1.15f) * rng.uniform(0.4f, 1.0f);
        const std::size_t start = samplesFor(at);
        const std::size_t length = samplesFor(5.0 * decay);
        double phase = 0.0;
        for (std::size_t j = 0; j < length && start + j < n; ++j) {
            const float t = timeOf(j);
            // Rises by a tenth over each decay time.
            phase += kTwoPi * hz * (1.0 + 0.1 * t / decay) / kRate;
            const float onset = std::min(1.0f, t / 0.0015f);
            out[start + j] += level * onset * std::exp(-t / decay) * static_cast<float>(std::sin(phase));
        }
    }
    fadeEnds(out, 0.001, 0.3);
    return AudioClip::fromFloat("splash", out, false);
}

// Tyre skid, 0.6 s: a squealing tone that wavers by stick-slip (smoothed random pitch and level)
// and sags slightly, over road noise.
AudioClip makeSkid()
{
    const std::size_t n = samplesFor(kSeconds.skid);
    NoiseGenerator rng(0x5C1D0001u);
    StateVariableFilter wobble(28.0f, 0.7f, kRate);
    StateVariableFilter flutter(45.0f, 0.7f, kRate);
    StateVariableFilter scrape(2600.0f, 1.0f, kRate);
    StateVariableFilter roar(420.0f, 0.7f, kRate);
    std::vector<float> out(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = timeOf(i);
        // Low-passed white noise sits around +-0.1; these scale it to about +-1.5 % pitch.
        const float jitter = wobble.process(rng.white()).low * 0.15f;
        const float level = 1.0f + 2.0f * flutter.process(rng.white()).low;
        const float hz = 1150.0f * (1.0f - 0.07f * t / 0.6f) * (1.0f + jitter);
        phase += kTwoPi * hz / kRate;
        const float squeal = static_cast<float>(std::sin(phase) + 0.35 * std::sin(2.0 * phase + 0.4)
            + 0.2 * std::sin(3.0 * phase + 1.1) + 0.08 * std::sin(4.0 * phase + 2.0));
        const float grit = 0.3f * scrape.process(rng.white()).band + 0.35f * roar.process(rng.white()).low;
        out[i] = 0.6f * squeal * std::max(level, 0.2f) + grit;
    }
    fadeEnds(out, 0.025, 0.16);
    return AudioClip::fromFloat("skid", out, false);
}

// Boost whoosh, 1 s: noise through a band-pass sweeping up four octaves and a rising tone, swelling
// in and fading out as it passes.
AudioClip makeBoost()
{
    const std::size_t n = samplesFor(kSeconds.boost);
    NoiseGenerator rng(0xB0057001u);
    StateVariableFilter sweep(250.0f, 1.4f, kRate);
    StateVariableFilter under(250.0f, 0.7f, kRate);
    StateVariableFilter toneFilter(900.0f, 0.9f, kRate);
    std::vector<float> out(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = timeOf(i);
        const float rise = t / 1.0f;
        const float cutoff = 250.0f * std::pow(16.0f, rise);
        sweep.set(cutoff, 1.4f);
        under.set(0.5f * cutoff, 0.7f);
        toneFilter.set(2.5f * cutoff, 0.9f);
        // Swells in over 0.6 s, then passes.
        const float swell = t < 0.6f ? 0.25f + 0.75f * std::sin(1.5707963f * t / 0.6f)
                                     : std::cos(1.5707963f * (t - 0.6f) / 0.4f);
        const float hz = 140.0f * std::pow(4.5f, rise);
        phase += kTwoPi * hz / kRate;
        float tone = 0.0f;
        for (int h = 1; h <= 5; ++h)
            tone += static_cast<float>(std::sin(h * phase)) / static_cast<float>(h);
        const float whoosh = sweep.process(rng.white()).band + 0.4f * under.process(rng.white()).low;
        out[i] = swell * (whoosh + 0.3f * toneFilter.process(tone).low);
    }
    fadeEnds(out, 0.01, 0.05);
    return AudioClip::fromFloat("boost", out, false);
}

// Checkpoint ring, 0.9 s: a bright two-note chime (a fifth up), each note a bell of a few
// inharmonic partials with a soft shimmer, the second ringing longer.
AudioClip makeRing()
{
    const std::size_t n = samplesFor(kSeconds.ring);
    std::vector<float> out(n, 0.0f);
    struct Partial {
        float ratio;
        float level;
        float decay;
    };
    constexpr std::array<Partial, 4> kBell = { { { 1.0f, 1.0f, 0.35f }, { 2.01f, 0.45f, 0.22f },
        { 3.03f, 0.22f, 0.14f }, { 4.2f, 0.12f, 0.08f } } };
    const auto note = [&](float hz, float at, float length) {
        const std::size_t start = samplesFor(at);
        for (std::size_t i = start; i < n; ++i) {
            const float t = timeOf(i - start);
            const float w = static_cast<float>(kTwoPi) * t;
            const float onset = std::min(1.0f, t / 0.003f);
            float v = 0.0f;
            for (const Partial& p : kBell)
                v += p.level * std::exp(-t / (p.decay * length)) * std::sin(w * hz * p.ratio);
            // A slow beat against a slightly detuned copy of the fundamental: the shimmer.
            v += 0.25f * std::exp(-t / (0.3f * length)) * std::sin(w * (hz + 3.0f));
            out[i] += onset * v;
        }
    };
    note(1318.5f, 0.0f, 1.0f); // E6
    note(1975.5f, 0.09f, 1.5f); // B6
    fadeEnds(out, 0.0005, 0.15);
    return AudioClip::fromFloat("ring", out, false);
}

// Star pick-up, 0.6 s: a quick rising arpeggio of glassy plucks with a sparkle of filtered noise.
AudioClip makeStar()
{
    const std::size_t n = samplesFor(kSeconds.star);
    NoiseGenerator rng(0x57A40001u);
    StateVariableFilter sparkle(7000.0f, 2.0f, kRate);
    std::vector<float> out(n, 0.0f);
    constexpr std::array<float, 4> kNotes = { 1046.5f, 1318.5f, 1568.0f, 2093.0f }; // C6 E6 G6 C7
    for (std::size_t k = 0; k < kNotes.size(); ++k) {
        const std::size_t start = samplesFor(0.055 * static_cast<double>(k));
        const float hz = kNotes[k];
        for (std::size_t i = start; i < n; ++i) {
            const float t = timeOf(i - start);
            const float w = static_cast<float>(kTwoPi) * hz * t;
            const float onset = std::min(1.0f, t / 0.002f);
            out[i] += 0.5f * onset * std::exp(-t / 0.12f) * (std::sin(w) + 0.3f * std::sin(3.0f * w));
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const float t = timeOf(i);
        out[i] += 0.25f * sparkle.process(rng.white()).band * std::exp(-t / 0.2f);
    }
    fadeEnds(out, 0.0005, 0.12);
    return AudioClip::fromFloat("star", out, false);
}

// Drop release, 1.4 s: the clunk of a hatch opening, then the rushing gush of a load falling away,
// a band of noise whose centre sinks as it falls behind the plane.
AudioClip makeDrop()
{
    const std::size_t n = samplesFor(kSeconds.drop);
    NoiseGenerator rng(0xD4090001u);
    StateVariableFilter gush(1800.0f, 0.8f, kRate);
    StateVariableFilter rumble(220.0f, 0.7f, kRate);
    Chirp clunk { 160.0f, 70.0f, 0.04f };
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = timeOf(i);
        gush.set(500.0f + 1600.0f * std::exp(-t / 0.5f), 0.8f);
        const float swell = std::min(1.0f, t / 0.12f) * std::exp(-t / 0.7f);
        const float hatch = std::exp(-t / 0.05f);
        out[i] = 1.1f * gush.process(rng.white()).band * swell
            + 0.6f * rumble.process(rng.white()).low * swell + 0.8f * clunk.next(t) * hatch;
    }
    fadeEnds(out, 0.001, 0.3);
    return AudioClip::fromFloat("drop", out, false);
}

//-------------------------------------------------------------------------------------------------
// Name table
//-------------------------------------------------------------------------------------------------

struct Entry {
    std::string_view name;
    AudioClip (*make)();
    double seconds;
};

constexpr std::array<Entry, 12> kClips = { {
    { "engine", makeEngine, kSeconds.engine },
    { "wind", makeWind, kSeconds.wind },
    { "click", makeClick, kSeconds.click },
    { "crash", makeCrash, kSeconds.crash },
    { "splash", makeSplash, kSeconds.splash },
    { "skid", makeSkid, kSeconds.skid },
    { "boost", makeBoost, kSeconds.boost },
    { "menu_music", MusicSynth::menuMusic, MusicSynth::kLoopSeconds },
    { "mission_music", MusicSynth::missionMusic, MusicSynth::kLoopSeconds },
    { "ring", makeRing, kSeconds.ring },
    { "star", makeStar, kSeconds.star },
    { "drop", makeDrop, kSeconds.drop },
} };

const Entry* entryOf(std::string_view name)
{
    for (const Entry& entry : kClips)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

// The clips made so far in this process, one slot per name; each is made at most once, even when
// several threads ask for it at the same time.
struct MadeClip {
    std::once_flag once;
    std::shared_ptr<const AudioClip> clip;
};

std::array<MadeClip, kClips.size()>& madeClips()
{
    static std::array<MadeClip, kClips.size()> made;
    return made;
}

} // namespace

const std::vector<std::string>& ClipSynth::names()
{
    static const std::vector<std::string> all = [] {
        std::vector<std::string> list;
        list.reserve(std::size(kClips));
        for (const Entry& entry : kClips)
            list.emplace_back(entry.name);
        return list;
    }();
    return all;
}

std::vector<AudioClip> ClipSynth::makeAll()
{
    std::vector<AudioClip> clips;
    clips.reserve(kClips.size());
    for (const Entry& entry : kClips)
        clips.push_back(entry.make());
    return clips;
}

std::optional<AudioClip> ClipSynth::make(std::string_view name)
{
    if (const Entry* entry = entryOf(name))
        return entry->make();
    return std::nullopt;
}

std::shared_ptr<const AudioClip> ClipSynth::shared(std::string_view name)
{
    const Entry* entry = entryOf(name);
    if (!entry)
        return nullptr;
    MadeClip& slot = madeClips()[static_cast<std::size_t>(entry - kClips.data())];
    std::call_once(slot.once, [&] { slot.clip = std::make_shared<const AudioClip>(entry->make()); });
    return slot.clip;
}

std::optional<std::size_t> ClipSynth::sampleCount(std::string_view name)
{
    if (const Entry* entry = entryOf(name))
        return samplesFor(entry->seconds);
    return std::nullopt;
}

} // namespace fg
