/*
 * Checks the noise source by its exact output for one seed, by its behaviour with a zero seed, and
 * by the range and balance of white().
 */
#include "platform/audio/NoiseGenerator.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

// The clips must come out identical on every platform, so the sequence itself is pinned.
TEST(NoiseGenerator, FollowsTheXorshift32Sequence)
{
    NoiseGenerator rng(1);
    // Shifts of 13, 17 and 5 take 1 to 8193, leave it there, then give 8193 ^ 262176 = 270369.
    EXPECT_EQ(rng.nextBits(), 270369u);
    EXPECT_EQ(rng.nextBits(), 67634689u);
    EXPECT_EQ(rng.nextBits(), 2647435461u);
}

TEST(NoiseGenerator, ZeroSeedStillMakesNoise)
{
    NoiseGenerator rng(0);
    // Zero is a fixed point of xorshift: a state of 0 would yield 0 forever.
    EXPECT_NE(rng.nextBits(), 0u);
}

TEST(NoiseGenerator, WhiteNoiseStaysInRangeAndCentred)
{
    NoiseGenerator rng(0xABCDu);
    double sum = 0.0;
    // Both extremes start at the opposite end of the range, so the first sample replaces them.
    float lowest = 1.0f;
    float highest = -1.0f;
    constexpr int kCount = 100000;
    for (int i = 0; i < kCount; ++i) {
        const float x = rng.white();
        ASSERT_GE(x, -1.0f);
        ASSERT_LT(x, 1.0f);
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        sum += x;
    }
    // The mean of 100000 uniform values has a standard deviation near 0.0018, so 0.01 leaves ample
    // room.
    EXPECT_NEAR(sum / kCount, 0.0, 0.01);
    EXPECT_LT(lowest, -0.99f);
    EXPECT_GT(highest, 0.99f);
}

} // namespace
} // namespace fg
