/*
 * Checks the built-in clips as plain sample data: length, loop flag, level, clean joins,
 * repeatability and a few properties of pitch. Most tests run once per row of kClipCases and read
 * their clip through builtClip(), which synthesizes the whole set on first use and keeps it. Small
 * helpers measure peak, energy, RMS frequency and single-bin power straight from the samples, so
 * no recorded audio is needed for comparison. The remaining tests hold make(), shared() and
 * sampleCount() to the same answers, for unknown names as well.
 */
#include "platform/audio/ClipSynth.h"

#include "platform/core/Assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>

namespace fg {
namespace {

// Largest positive 16-bit sample; the level limits below are fractions of it.
constexpr double kFullScale = 32767.0;

// Built once for the suite: the clips take a noticeable time under the sanitizers.
const AudioClip& builtClip(const std::string& name)
{
    // Filling the map inside a lambda lets it be const, and a function-local static is initialized
    // only on the first call.
    static const std::map<std::string, AudioClip> clips = [] {
        std::map<std::string, AudioClip> byName;
        // The non-const reference allows the move. The key is still copied from an intact name,
        // because std::pair constructs its first member before its second.
        for (AudioClip& clip : ClipSynth::makeAll())
            byName.emplace(clip.name, std::move(clip));
        return byName;
    }();
    // at() throws for a name that was not built, which fails the test instead of quietly adding an
    // empty clip as operator[] would on a mutable map.
    return clips.at(name);
}

// Largest magnitude in [from, to). `to` is clamped to the size, so the defaults cover the whole
// clip, and an empty range gives 0.
int peakOf(const std::vector<std::int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

// Sum of squares over [from, to), kept in double: one full-scale square is about 1.07e9, so a
// 32-bit int would overflow within three samples.
double energyOf(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return sum;
}

// The signal's RMS frequency in Hz, from the ratio of its slope to its level: a cheap stand-in
// for the centre frequency that needs no transform.
double rmsFrequency(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to, int rate)
{
    double level = 0.0;
    double slope = 0.0;
    // Starts one past `from`, since each slope needs the sample before it.
    for (std::size_t i = from + 1; i < std::min(to, s.size()); ++i) {
        const double d = static_cast<double>(s[i]) - s[i - 1];
        slope += d * d;
        level += static_cast<double>(s[i]) * s[i];
    }
    // For a sine advancing w radians a sample, the root of slope over level is 2 sin(w/2), close
    // to w when w is small; rate / 2π turns that into Hz. It reads low near the top: at a quarter
    // of the rate w is 1.571 but the root is 1.414. A silent range gives 0/0, a NaN that fails the
    // comparisons made with it.
    return rate / (2.0 * std::numbers::pi) * std::sqrt(slope / level);
}

// Power of one DFT bin at `hz` (Goertzel).
double powerAt(const std::vector<std::int16_t>& s, double hz, int rate)
{
    // The recurrence is a resonator tuned to `hz`. It needs this one cosine and two state values,
    // however long the clip is.
    const double coeff = 2.0 * std::cos(2.0 * std::numbers::pi * hz / rate);
    double s1 = 0.0;
    double s2 = 0.0;
    for (std::int16_t x : s) {
        const double s0 = x + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // Squared magnitude from the last two states. It is not normalized by length, so compare
    // values from the same clip only.
    return s1 * s1 + s2 * s2 - coeff * s1 * s2;
}

// One expected clip; both length bounds are inclusive. The name also becomes the test's suffix, so
// it may hold only letters, digits and underscores.
struct ClipCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
    bool loop;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClipCase. Failure messages then show the clip's name.
void PrintTo(const ClipCase& c, std::ostream* os)
{
    *os << c.name;
}

const ClipCase kClipCases[] = {
    { "engine", 0.9, 1.1, true },
    { "wind", 1.8, 2.2, true },
    { "click", 0.03, 0.05, false },
    { "crash", 1.3, 1.7, false },
    { "splash", 1.0, 1.4, false },
    { "skid", 0.5, 0.7, false },
    { "boost", 0.9, 1.1, false },
    { "menu_music", 7.5, 8.5, true },
    { "mission_music", 7.5, 8.5, true },
    { "ring", 0.8, 1.0, false },
    { "star", 0.5, 0.7, false },
    { "drop", 1.3, 1.5, false },
};

class ClipSynthClip : public testing::TestWithParam<ClipCase> { };

TEST_P(ClipSynthClip, HasItsLengthAndLoopHint)
{
    const AudioClip& clip = builtClip(GetParam().name);
    EXPECT_EQ(clip.sampleRate, AudioClip::kSampleRate);
    EXPECT_EQ(clip.loop, GetParam().loop);
    EXPECT_GE(clip.lengthSeconds(), GetParam().minSeconds);
    EXPECT_LE(clip.lengthSeconds(), GetParam().maxSeconds);
}

TEST_P(ClipSynthClip, PeaksNearMinusOneDbfsWithoutClippingAndIsNotQuiet)
{
    const std::vector<std::int16_t>& s = builtClip(GetParam().name).samples;
    const int peak = peakOf(s);
    // -1 dBFS is 10^(-1/20) = 0.891 of full scale. The window of 0.85 to 0.93 is about -1.4 to
    // -0.6 dBFS, or samples of 27852 to 30473.
    EXPECT_GE(peak, 0.85 * kFullScale);
    EXPECT_LE(peak, 0.93 * kFullScale);
    const double rms = std::sqrt(energyOf(s, 0, s.size()) / static_cast<double>(s.size()));
    EXPECT_GT(rms, 0.05 * kFullScale);
}

// A loop's last sample must lead into its first like any two neighbours; a one-shot must start
// and end at silence. Either fault is heard as a click.
TEST_P(ClipSynthClip, JoinsWithoutAClick)
{
    const std::vector<std::int16_t>& s = builtClip(GetParam().name).samples;
    const int peak = peakOf(s);
    if (GetParam().loop) {
        // With a peak of 29000, the step across the seam may be at most 2900.
        EXPECT_LE(std::abs(s.back() - s.front()), 0.1 * peak);
    } else {
        EXPECT_LE(std::abs(s.front()), 0.01 * peak);
        EXPECT_LE(std::abs(s.back()), 0.01 * peak);
    }
}

TEST_P(ClipSynthClip, MakesTheSameSamplesEveryTime)
{
    const std::optional<AudioClip> again = ClipSynth::make(GetParam().name);
    ASSERT_TRUE(again.has_value());
    const AudioClip& first = builtClip(GetParam().name);
    EXPECT_EQ(again->name, first.name);
    // Compared inside EXPECT_TRUE so that a mismatch does not print sample values.
    EXPECT_TRUE(again->samples == first.samples);
}

// The null output plays voices by these counts without making the clips.
TEST_P(ClipSynthClip, KnowsItsSampleCountWithoutMakingIt)
{
    // sampleCount() gives an optional; an empty one is unequal to any size, so an unknown name
    // fails here without being dereferenced.
    EXPECT_EQ(ClipSynth::sampleCount(GetParam().name), builtClip(GetParam().name).samples.size());
}

TEST_P(ClipSynthClip, IsMadeOncePerProcessAndShared)
{
    // Holding `first` keeps the clip alive, so an equal pointer below means the same object and
    // not a reused address.
    const std::shared_ptr<const AudioClip> first = ClipSynth::shared(GetParam().name);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ClipSynth::shared(GetParam().name), first);
    EXPECT_EQ(first->name, GetParam().name);
    EXPECT_TRUE(first->samples == builtClip(GetParam().name).samples);
    EXPECT_EQ(first->loop, GetParam().loop);
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, ClipSynthClip, testing::ValuesIn(kClipCases),
    [](const testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

TEST(ClipSynth, MakesEveryBuiltInClipTheScenesMayName)
{
    std::vector<std::string> made;
    for (const AudioClip& clip : ClipSynth::makeAll())
        made.push_back(clip.name);
    // Vector equality also pins the order: names() must list the clips just as makeAll() returns
    // them. The names in Assets need only be among them.
    EXPECT_EQ(made, ClipSynth::names());
    for (const char* name : Assets::kBuiltInClips)
        EXPECT_NE(std::find(made.begin(), made.end(), name), made.end()) << name;
}

class ClipSynthUnknown : public testing::TestWithParam<std::string_view> { };

TEST_P(ClipSynthUnknown, GivesNothing)
{
    EXPECT_FALSE(ClipSynth::make(GetParam()).has_value());
    EXPECT_EQ(ClipSynth::shared(GetParam()), nullptr);
    EXPECT_FALSE(ClipSynth::sampleCount(GetParam()).has_value());
}

TEST(ClipSynth, SharesADifferentClipForEachName)
{
    EXPECT_NE(ClipSynth::shared("click"), ClipSynth::shared("star"));
    EXPECT_EQ(ClipSynth::shared("click")->name, "click");
    EXPECT_EQ(ClipSynth::shared("star")->name, "star");
}

// Near misses of real names: wrong case, a trailing space, part of a name. The last view has an
// explicit length of 7 to take in the NUL, where a C-string comparison would stop early and match
// "engine".
INSTANTIATE_TEST_SUITE_P(Names, ClipSynthUnknown,
    testing::Values(std::string_view(""), std::string_view("Engine"), std::string_view("engine "),
        std::string_view("music"), std::string_view("engine\0", 7)));

// The engine is pitched at run time, so its loop must hold whole periods of its firing rate: then
// the fundamental falls exactly on one DFT bin of the clip and leaves its neighbours empty.
TEST(ClipSynth, EngineIsLowWithAFundamentalNearSixtyHertzThatFitsTheLoop)
{
    const AudioClip& clip = builtClip("engine");
    EXPECT_LT(rmsFrequency(clip.samples, 0, clip.samples.size(), clip.sampleRate), 500.0);

    // Spacing of the DFT bins: bin k completes exactly k cycles in the clip, so at one second long
    // the bins lie 1 Hz apart.
    const double binHz = static_cast<double>(clip.sampleRate) / static_cast<double>(clip.samples.size());
    const auto power = [&](int bin) { return powerAt(clip.samples, bin * binHz, clip.sampleRate); };
    double strongest = 0.0;
    for (int bin = static_cast<int>(20.0 / binHz); bin * binHz <= 2000.0; ++bin)
        strongest = std::max(strongest, power(bin));
    // Rounded up so the search does not begin below 55 Hz; the loop then keeps the strongest bin
    // up to 70 Hz.
    int fundamental = static_cast<int>(std::ceil(55.0 / binHz));
    for (int bin = fundamental; bin * binHz <= 70.0; ++bin)
        if (power(bin) > power(fundamental))
            fundamental = bin;
    // A harmonic may be louder than the fundamental, but by no more than four times in power,
    // about 6 dB.
    EXPECT_GT(power(fundamental), 0.25 * strongest);
    // Neighbours must lie 20 dB down. A loop holding 60.5 cycles would instead share its power
    // about equally between bins 60 and 61.
    EXPECT_LT(power(fundamental - 1), 0.01 * power(fundamental));
    EXPECT_LT(power(fundamental + 1), 0.01 * power(fundamental));
}

TEST(ClipSynth, BoostRisesInPitch)
{
    const AudioClip& clip = builtClip("boost");
    const auto at = [&](double seconds) { return static_cast<std::size_t>(seconds * clip.sampleRate); };
    // The windows skip the first 50 ms and leave a gap between them. The later one ends at 0.9 s,
    // the shortest length kClipCases allows for this clip.
    const double early = rmsFrequency(clip.samples, at(0.05), at(0.4), clip.sampleRate);
    const double late = rmsFrequency(clip.samples, at(0.5), at(0.9), clip.sampleRate);
    EXPECT_GT(late, 1.5 * early);
}

TEST(ClipSynth, ClickIsOverWithinTwentyMilliseconds)
{
    const AudioClip& clip = builtClip("click");
    const std::size_t n = clip.samples.size();
    const std::size_t twentyMs = static_cast<std::size_t>(0.02 * clip.sampleRate);
    EXPECT_GT(energyOf(clip.samples, 0, twentyMs), 0.9 * energyOf(clip.samples, 0, n));
}

} // namespace
} // namespace fg
