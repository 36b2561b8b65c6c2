/*
 * Feeds sine waves through the filter and checks the steady peak of its low, band and high
 * outputs. The filter carries state from sample to sample, so each measurement starts with a newly
 * built one.
 */
#include "platform/audio/StateVariableFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace fg {
namespace {

// Samples per second, so a loop of kRate samples lasts one second.
constexpr int kRate = 22050;

// Peak magnitude of each output for a unit sine at `hz`, after the filter has settled.
StateVariableFilter::Output responseTo(StateVariableFilter& filter, float hz)
{
    StateVariableFilter::Output peak { 0.0f, 0.0f, 0.0f };
    for (int i = 0; i < kRate; ++i) {
        const float x = static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / kRate));
        const StateVariableFilter::Output y = filter.process(x);
        // The first half second only lets the starting transient die away; counted, it could raise
        // the peaks.
        if (i < kRate / 2)
            continue;
        peak.low = std::max(peak.low, std::abs(y.low));
        peak.band = std::max(peak.band, std::abs(y.band));
        peak.high = std::max(peak.high, std::abs(y.high));
    }
    return peak;
}

TEST(StateVariableFilter, SplitsLowBandAndHighAroundTheCutoff)
{
    StateVariableFilter atCutoff(1000.0f, 0.707f, kRate);
    EXPECT_NEAR(responseTo(atCutoff, 1000.0f).band, 1.0f, 0.03f);

    StateVariableFilter below(1000.0f, 0.707f, kRate);
    const StateVariableFilter::Output low = responseTo(below, 100.0f);
    EXPECT_NEAR(low.low, 1.0f, 0.03f);
    // A second-order high output falls with the square of frequency: at 100 Hz against a 1000 Hz
    // cutoff it is about 0.1² = 0.01. Likewise the low output at 8000 Hz is near (1/8)² = 0.016,
    // under its limit of 0.03.
    EXPECT_LT(low.high, 0.02f);

    StateVariableFilter above(1000.0f, 0.707f, kRate);
    const StateVariableFilter::Output high = responseTo(above, 8000.0f);
    EXPECT_NEAR(high.high, 1.0f, 0.05f);
    EXPECT_LT(high.low, 0.03f);
}

TEST(StateVariableFilter, OutOfRangeSettingsStayStable)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 11025 is half of kRate, where the tangent used in common filter designs runs to infinity.
    // The others lie below, far above or outside any order, and each is paired with a NaN second
    // setting.
    for (float cutoff : { -5.0f, 0.0f, 11025.0f, 1.0e9f, nan }) {
        StateVariableFilter filter(cutoff, nan, kRate);
        const StateVariableFilter::Output y = responseTo(filter, 440.0f);
        EXPECT_TRUE(std::isfinite(y.low) && std::isfinite(y.band) && std::isfinite(y.high)) << cutoff;
        EXPECT_LT(y.band, 2.0f) << cutoff;
    }
}

} // namespace
} // namespace fg
