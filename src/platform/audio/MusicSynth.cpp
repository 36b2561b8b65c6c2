#include "platform/audio/MusicSynth.h"

#include "platform/audio/NoiseGenerator.h"
#include "platform/audio/StateVariableFilter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

// Index
// - Timing and the loop buffer
// - Voices: oscillators, envelope, note rendering
// - Drums
// - Echo
// - The two loops

namespace fg {

namespace {

//-------------------------------------------------------------------------------------------------
// Timing and the loop buffer
//-------------------------------------------------------------------------------------------------

constexpr int kRate = AudioClip::kSampleRate;
constexpr double kBeatSeconds = 0.5; // 120 beats per minute
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 4;
static_assert(kBars * kBeatsPerBar * kBeatSeconds == MusicSynth::kLoopSeconds);
constexpr std::size_t kLength = static_cast<std::size_t>(MusicSynth::kLoopSeconds * kRate);
constexpr double kTwoPi = 6.283185307179586;

// The loop is a ring: anything written past the end lands at the start, so a note or echo that
// rings over the loop point is heard again where the loop begins.
using LoopBuffer = std::vector<float>;

void addWrapped(LoopBuffer& bus, std::size_t index, float value)
{
    bus[index % bus.size()] += value;
}

std::size_t sampleAtBeat(double beat)
{
    return static_cast<std::size_t>(std::lround(beat * kBeatSeconds * kRate));
}

float midiHz(int note)
{
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

//-------------------------------------------------------------------------------------------------
// Voices
//-------------------------------------------------------------------------------------------------

enum class Wave { Sine, Triangle, Saw, Square };

struct VoiceShape {
    Wave wave;
    /// Pitch of a second oscillator above the first, in cents; 0 = one oscillator.
    float detuneCents;
    /// Envelope: attack time and decay time constant in seconds, sustain level 0..1, release in s.
    float attack;
    float decay;
    float sustain;
    float release;
    /// Low-pass cutoff at rest in Hz, plus this multiple of it at the envelope's peak.
    float cutoffHz;
    float cutoffEnvelope;
    float resonance;
    /// Vibrato depth in cents (at 5.2 Hz, fading in over 0.3 s); 0 = none.
    float vibratoCents;
};

struct Note {
    double beat;
    double beats;
    int midi;
    float level;
};

// Band-limited step correction for saw and square edges (polynomial BLEP), keeping the harmonics
// above Nyquist from folding back as hiss at this low sample rate.
double polyBlep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

float oscillate(Wave wave, double phase, double dt)
{
    switch (wave) {
    case Wave::Sine:
        return static_cast<float>(std::sin(kTwoPi * phase));
    case Wave::Triangle:
        return static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
    case Wave::Saw:
        return static_cast<float>(2.0 * phase - 1.0 - polyBlep(phase, dt));
    case Wave::Square: {
        const double half = phase < 0.5 ? phase + 0.5 : phase - 0.5;
        return static_cast<float>((phase < 0.5 ? 1.0 : -1.0) + polyBlep(phase, dt) - polyBlep(half, dt));
    }
    }
    return 0.0f;
}

float gatedLevel(const VoiceShape& v, float t)
{
    if (t < v.attack)
        return t / v.attack;
    return v.sustain + (1.0f - v.sustain) * std::exp(-(t - v.attack) / v.decay);
}

// Level at t seconds into a note held for `gate` seconds; reaches exactly 0 at gate + release.
float envelope(const VoiceShape& v, float t, float gate)
{
    if (t < gate)
        return gatedLevel(v, t);
    const float r = (t - gate) / v.release;
    if (r >= 1.0f)
        return 0.0f;
    return gatedLevel(v, gate) * std::exp(-3.0f * r) * (1.0f - r);
}

void renderNote(LoopBuffer& bus, const VoiceShape& v, const Note& note)
{
    // Vibrato and filter cutoff change slowly; updating them every kControlStep samples (1.5 ms)
    // sounds the same and saves most of the pow and tan calls.
    constexpr std::size_t kControlStep = 32;
    const std::size_t start = sampleAtBeat(note.beat);
    const float gate = static_cast<float>(note.beats * kBeatSeconds);
    const std::size_t length = static_cast<std::size_t>((gate + v.release) * kRate);
    const float baseHz = midiHz(note.midi);
    const double detuneRatio = std::pow(2.0, v.detuneCents / 1200.0);
    StateVariableFilter filter(v.cutoffHz, v.resonance, kRate);
    double phaseA = 0.0;
    double phaseB = 0.37; // a fixed offset, so the detuned pair does not start in phase
    double dtA = baseHz / kRate;
    for (std::size_t j = 0; j < length; ++j) {
        const float t = static_cast<float>(j) / kRate;
        const float level = envelope(v, t, gate);
        if (j % kControlStep == 0) {
            float hz = baseHz;
            if (v.vibratoCents > 0.0f) {
                const float depth = v.vibratoCents * std::min(1.0f, t / 0.3f);
                hz *= std::pow(2.0f, depth * std::sin(static_cast<float>(kTwoPi) * 5.2f * t) / 1200.0f);
            }
            dtA = hz / kRate;
            if (v.cutoffEnvelope > 0.0f)
                filter.set(v.cutoffHz * (1.0f + v.cutoffEnvelope * level), v.resonance);
        }
        float s = oscillate(v.wave, phaseA, dtA);
        phaseA += dtA;
        if (phaseA >= 1.0)
            phaseA -= 1.0;
        if (v.detuneCents != 0.0f) {
            const double dtB = dtA * detuneRatio;
            s = 0.5f * (s + oscillate(v.wave, phaseB, dtB));
            phaseB += dtB;
            if (phaseB >= 1.0)
                phaseB -= 1.0;
        }
        addWrapped(bus, start + j, note.level * level * filter.process(s).low);
    }
}

void renderNotes(LoopBuffer& bus, const VoiceShape& v, const std::vector<Note>& notes)
{
    for (const Note& note : notes)
        renderNote(bus, v, note);
}

//-------------------------------------------------------------------------------------------------
// Drums
//-------------------------------------------------------------------------------------------------

// Kick: a sine dropping from about 160 Hz to 48 Hz, with a short click on top.
void renderKick(LoopBuffer& bus, double beat, float level)
{
    const std::size_t start = sampleAtBeat(beat);
    const std::size_t length = static_cast<std::size_t>(0.35 * kRate);
    double phase = 0.0;
    for (std::size_t j = 0; j < length; ++j) {
        const float t = static_cast<float>(j) / kRate;
        const float hz = 48.0f + 110.0f * std::exp(-t / 0.035f);
        phase += kTwoPi * hz / kRate;
        const float fade = 1.0f - static_cast<float>(j) / static_cast<float>(length);
        const float body = static_cast<float>(std::sin(phase)) * std::exp(-t / 0.16f);
        const float click = static_cast<float>(std::sin(3.0 * phase)) * std::exp(-t / 0.004f);
        addWrapped(bus, start + j, level * fade * (body + 0.3f * click));
    }
}

// Snare: band-passed noise over a short 185 Hz tone.
void renderSnare(LoopBuffer& bus, double beat, float level, NoiseGenerator& rng)
{
    const std::size_t start = sampleAtBeat(beat);
    const std::size_t length = static_cast<std::size_t>(0.25 * kRate);
    StateVariableFilter rattle(1900.0f, 0.8f, kRate);
    for (std::size_t j = 0; j < length; ++j) {
        const float t = static_cast<float>(j) / kRate;
        const float fade = 1.0f - static_cast<float>(j) / static_cast<float>(length);
        const float noise = rattle.process(rng.white()).band * std::exp(-t / 0.085f);
        const float tone = std::sin(static_cast<float>(kTwoPi) * 185.0f * t) * std::exp(-t / 0.045f);
        addWrapped(bus, start + j, level * fade * (noise + 0.5f * tone));
    }
}

// Closed hi-hat: a few tens of milliseconds of high-passed noise.
void renderHat(LoopBuffer& bus, double beat, float level, NoiseGenerator& rng)
{
    const std::size_t start = sampleAtBeat(beat);
    const std::size_t length = static_cast<std::size_t>(0.08 * kRate);
    StateVariableFilter sizzle(7000.0f, 0.7f, kRate);
    for (std::size_t j = 0; j < length; ++j) {
        const float t = static_cast<float>(j) / kRate;
        const float fade = 1.0f - static_cast<float>(j) / static_cast<float>(length);
        addWrapped(bus, start + j, level * fade * sizzle.process(rng.white()).high * std::exp(-t / 0.022f));
    }
}

//-------------------------------------------------------------------------------------------------
// Echo
//-------------------------------------------------------------------------------------------------

// Adds a feedback echo of `send` to `mix`. The delay line is the loop itself (solved over two
// passes), so echoes of the last notes arrive at the start of the next repeat.
void addEcho(LoopBuffer& mix, const LoopBuffer& send, double delaySeconds, float feedback, float level)
{
    const std::size_t n = send.size();
    const std::size_t delay = static_cast<std::size_t>(std::lround(delaySeconds * kRate)) % n;
    LoopBuffer wet(n, 0.0f);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t from = (i + n - delay) % n;
            wet[i] = send[from] + feedback * wet[from];
        }
    for (std::size_t i = 0; i < n; ++i)
        mix[i] += send[i] + level * wet[i];
}

AudioClip finish(const char* name, LoopBuffer& mix)
{
    const double mean = std::accumulate(mix.begin(), mix.end(), 0.0) / static_cast<double>(mix.size());
    for (float& s : mix)
        s -= static_cast<float>(mean);
    return AudioClip::fromFloat(name, mix, true);
}

//-------------------------------------------------------------------------------------------------
// The two loops
//-------------------------------------------------------------------------------------------------

using Chord = std::array<int, 4>;
using Triad = std::array<int, 3>;

} // namespace

AudioClip MusicSynth::menuMusic()
{
    // Cmaj7, Am7, Fmaj7, Gadd9, voiced close around middle C; one chord per bar.
    constexpr std::array<Chord, kBars> kChords
        = { { { 60, 64, 67, 71 }, { 57, 60, 64, 67 }, { 53, 57, 60, 64 }, { 55, 59, 62, 69 } } };
    constexpr std::array<int, kBars> kRoots = { 36, 45, 41, 43 };
    constexpr std::array<int, 8> kArpeggio = { 0, 1, 2, 3, 1, 2, 3, 2 };

    constexpr VoiceShape kPad { Wave::Saw, 8.0f, 0.4f, 1.0f, 0.8f, 0.8f, 800.0f, 0.5f, 0.7f, 0.0f };
    constexpr VoiceShape kBass { Wave::Triangle, 0.0f, 0.01f, 0.4f, 0.5f, 0.25f, 500.0f, 0.0f, 0.7f, 0.0f };
    constexpr VoiceShape kPluck { Wave::Triangle, 0.0f, 0.004f, 0.16f, 0.0f, 0.2f, 2800.0f, 0.0f, 0.7f,
        0.0f };
    constexpr VoiceShape kFlute { Wave::Triangle, 0.0f, 0.07f, 0.5f, 0.7f, 0.3f, 1700.0f, 0.3f, 0.7f, 12.0f };

    std::vector<Note> pad;
    std::vector<Note> bass;
    std::vector<Note> pluck;
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * kBeatsPerBar;
        for (int note : kChords[bar])
            pad.push_back({ at, 4.0, note, 0.11f });
        const int root = kRoots[bar];
        bass.push_back({ at, 2.0, root, 0.55f });
        bass.push_back({ at + 2.0, 1.0, root, 0.45f });
        bass.push_back({ at + 3.0, 1.0, root + 7, 0.4f });
        for (int step = 0; step < 8; ++step)
            pluck.push_back({ at + 0.5 * step, 0.4, kChords[bar][kArpeggio[step]] + 12, 0.13f });
    }
    // The tune, in beats from the start of the loop; it ends on D so it leads back to the G.
    const std::vector<Note> tune = {
        { 0.0, 1.5, 79, 0.3f },
        { 1.5, 0.5, 76, 0.26f },
        { 2.0, 1.0, 74, 0.28f },
        { 3.0, 1.0, 76, 0.28f },
        { 4.0, 1.5, 72, 0.3f },
        { 5.5, 0.5, 76, 0.26f },
        { 6.0, 2.0, 81, 0.3f },
        { 8.0, 1.0, 81, 0.28f },
        { 9.0, 1.0, 79, 0.28f },
        { 10.0, 1.0, 77, 0.27f },
        { 11.0, 1.0, 76, 0.28f },
        { 12.0, 1.5, 74, 0.3f },
        { 13.5, 0.5, 72, 0.25f },
        { 14.0, 1.0, 71, 0.27f },
        { 15.0, 1.0, 74, 0.28f },
    };

    LoopBuffer mix(kLength, 0.0f);
    LoopBuffer send(kLength, 0.0f);
    renderNotes(mix, kPad, pad);
    renderNotes(mix, kBass, bass);
    renderNotes(send, kPluck, pluck);
    renderNotes(send, kFlute, tune);
    addEcho(mix, send, 0.75, 0.35f, 0.35f);
    return finish("menu_music", mix);
}

AudioClip MusicSynth::missionMusic()
{
    // Am, F, C, G as three-note chords above the bass; one chord per bar.
    constexpr std::array<Triad, kBars> kChords
        = { { { 57, 60, 64 }, { 57, 60, 65 }, { 55, 60, 64 }, { 55, 59, 62 } } };
    constexpr std::array<int, kBars> kRoots = { 45, 41, 48, 43 };
    constexpr std::array<int, 8> kBassSteps = { 0, 0, 12, 0, 0, 12, 0, 7 };
    constexpr std::array<double, 3> kStabBeats = { 0.0, 1.5, 3.0 };

    constexpr VoiceShape kBass { Wave::Saw, 0.0f, 0.004f, 0.12f, 0.35f, 0.06f, 380.0f, 2.5f, 1.1f, 0.0f };
    constexpr VoiceShape kStab { Wave::Square, 6.0f, 0.004f, 0.15f, 0.3f, 0.12f, 1300.0f, 1.0f, 0.8f, 0.0f };
    constexpr VoiceShape kLead { Wave::Square, 0.0f, 0.01f, 0.25f, 0.6f, 0.15f, 2100.0f, 0.5f, 0.8f, 14.0f };

    NoiseGenerator rng(0x4D150001u);
    LoopBuffer mix(kLength, 0.0f);
    LoopBuffer send(kLength, 0.0f);

    std::vector<Note> bass;
    std::vector<Note> stabs;
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * kBeatsPerBar;
        for (int step = 0; step < 8; ++step)
            bass.push_back(
                { at + 0.5 * step, 0.4, kRoots[bar] + kBassSteps[step], step % 2 == 0 ? 0.5f : 0.4f });
        for (double beat : kStabBeats)
            for (int note : kChords[bar])
                stabs.push_back({ at + beat, 0.5, note, 0.085f });
    }
    for (int beat = 0; beat < kBars * kBeatsPerBar; ++beat) {
        renderKick(mix, beat, 0.85f);
        if (beat % 2 == 1)
            renderSnare(mix, beat, 0.5f, rng);
        renderHat(mix, beat, 0.12f, rng);
        renderHat(mix, beat + 0.5, 0.26f, rng);
    }
    // The lead, in beats from the start of the loop; it ends on E so it leads back to the A.
    const std::vector<Note> lead = {
        { 0.0, 0.5, 69, 0.2f },
        { 0.5, 0.5, 72, 0.2f },
        { 1.0, 1.0, 76, 0.22f },
        { 2.0, 0.5, 74, 0.2f },
        { 2.5, 0.5, 72, 0.2f },
        { 3.0, 1.0, 76, 0.22f },
        { 4.0, 1.0, 77, 0.22f },
        { 5.0, 0.5, 76, 0.2f },
        { 5.5, 0.5, 72, 0.2f },
        { 6.0, 1.0, 69, 0.21f },
        { 7.0, 1.0, 72, 0.21f },
        { 8.0, 1.0, 79, 0.22f },
        { 9.0, 0.5, 76, 0.2f },
        { 9.5, 0.5, 79, 0.2f },
        { 10.0, 1.0, 84, 0.22f },
        { 11.0, 0.5, 83, 0.2f },
        { 11.5, 0.5, 79, 0.2f },
        { 12.0, 1.0, 74, 0.22f },
        { 13.0, 0.5, 71, 0.2f },
        { 13.5, 0.5, 74, 0.2f },
        { 14.0, 1.5, 79, 0.22f },
        { 15.5, 0.5, 76, 0.2f },
    };
    renderNotes(mix, kBass, bass);
    renderNotes(mix, kStab, stabs);
    renderNotes(send, kLead, lead);
    addEcho(mix, send, 0.375, 0.3f, 0.3f);
    return finish("mission_music", mix);
}

} // namespace fg
