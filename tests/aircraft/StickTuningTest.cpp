/*
 * Pins down how raw stick travel becomes control input, and how the settings come back from a
 * preference store. Each table row goes through shape() in both directions, so it covers the
 * negative half too. Single tests take pitch inversion, not-a-number input and stored values
 * outside their range.
 */
#include "aircraft/StickTuning.h"
#include "platform/prefs/MemoryPreferences.h"

#include <gtest/gtest.h>

#include <limits>

namespace fg {
namespace {

struct TuningCase {
    int sensitivity;
    StickTuning::Curve curve;
    int deadZone;
    float axis;
    float expected;
};

class StickShape : public ::testing::TestWithParam<TuningCase> { };

TEST_P(StickShape, DeadZoneThenCurveThenGainClampedToFullTravel)
{
    const TuningCase& c = GetParam();
    StickTuning t;
    t.sensitivityPercent = c.sensitivity;
    t.curve = c.curve;
    t.deadZonePercent = c.deadZone;
    EXPECT_NEAR(t.shape(c.axis), c.expected, 1e-6f);
    EXPECT_NEAR(t.shape(-c.axis), -c.expected, 1e-6f); // the same both ways
}

constexpr auto kLinear = StickTuning::Curve::Linear;
constexpr auto kSoft = StickTuning::Curve::Soft;

// With a dead zone of 20, an axis of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5: output starts from zero at
// the zone's edge, without a jump. The soft row expects 0.6·x³ + 0.4·x, which is 0.275 at x = 0.5.
INSTANTIATE_TEST_SUITE_P(Table, StickShape,
    ::testing::Values(TuningCase { 100, kLinear, 0, 0.37f, 0.37f }, // the defaults change nothing
        TuningCase { 100, kLinear, 0, 1.0f, 1.0f }, TuningCase { 100, kLinear, 0, 0.0f, 0.0f },
        TuningCase { 200, kLinear, 0, 0.3f, 0.6f }, TuningCase { 200, kLinear, 0, 0.8f, 1.0f }, // clamped
        TuningCase { 50, kLinear, 0, 1.0f, 0.5f }, //
        TuningCase { 100, kLinear, 20, 0.2f, 0.0f }, TuningCase { 100, kLinear, 20, 0.6f, 0.5f },
        TuningCase { 100, kLinear, 20, 1.0f, 1.0f }, // full travel kept past the dead zone
        TuningCase { 100, kSoft, 0, 0.5f, 0.6f * 0.125f + 0.4f * 0.5f }, // softer near the centre
        TuningCase { 100, kSoft, 0, 1.0f, 1.0f }, TuningCase { 100, kLinear, 0, 1.5f, 1.0f }));

TEST(StickTuning, InvertingFlipsPitchOnly)
{
    StickTuning t;
    t.invertPitch = true;
    // Exact equality holds because the default settings hand the axis through unchanged; only the
    // sign differs.
    EXPECT_EQ(t.pitch(0.4f), -0.4f);
    EXPECT_EQ(t.shape(0.4f), 0.4f);
}

TEST(StickTuning, NotANumberReadsCentred)
{
    EXPECT_EQ(StickTuning().shape(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(StickTuning, StoredSettingsAreReadAndClampedAndAbsentOnesAreTheDefaults)
{
    // The store is still empty here, so each field must fall back to its default.
    MemoryPreferences prefs;
    StickTuning t = StickTuning::fromPreferences(prefs);
    EXPECT_EQ(t.sensitivityPercent, 100);
    EXPECT_EQ(t.curve, kLinear);
    EXPECT_EQ(t.deadZonePercent, 0);
    EXPECT_FALSE(t.invertPitch);

    // Sensitivity 900 is cut to 200 and dead zone -5 is raised to 0, while the curve and inversion
    // are taken as stored.
    prefs.setInt("StickSensitivity", 900);
    prefs.setInt("StickCurve", 1);
    prefs.setInt("StickDeadZone", -5);
    prefs.setInt("InvertPitch", 1);
    t = StickTuning::fromPreferences(prefs);
    EXPECT_EQ(t.sensitivityPercent, 200);
    EXPECT_EQ(t.curve, kSoft);
    EXPECT_EQ(t.deadZonePercent, 0);
    EXPECT_TRUE(t.invertPitch);

    prefs.setInt("StickSensitivity", 0); // a stored 0 is out of range, not "absent"
    EXPECT_EQ(StickTuning::fromPreferences(prefs).sensitivityPercent, 50);
}

} // namespace
} // namespace fg
