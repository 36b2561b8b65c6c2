/*
 * Checks frame-time statistics: percentiles, the window of recent frames, which samples are
 * dropped and when the full list is kept.
 */
#include "platform/window/FrameStats.h"

#include <gtest/gtest.h>

#include <limits>

namespace fg {
namespace {

struct PercentileCase {
    std::vector<double> samples;
    double p;
    double expected;
};

class Percentile : public ::testing::TestWithParam<PercentileCase> { };

TEST_P(Percentile, IsTheNearestRank)
{
    EXPECT_DOUBLE_EQ(FrameStats::percentile(GetParam().samples, GetParam().p), GetParam().expected);
}

// The rank is p percent of the count, rounded up: of ten samples, 90 picks the 9th, and 99 gives
// 9.9, so the 10th. Out-of-range p is held to the ends, and no samples give 0.
INSTANTIATE_TEST_SUITE_P(Cases, Percentile,
    ::testing::Values(PercentileCase { {}, 50.0, 0.0 }, PercentileCase { { 7.0 }, 99.0, 7.0 },
        PercentileCase { { 4.0, 1.0, 3.0, 2.0 }, 50.0, 2.0 }, PercentileCase { { 5.0, 1.0, 3.0 }, 50.0, 3.0 },
        PercentileCase { { 1, 2, 3, 4, 5, 6, 7, 8, 9, 100 }, 99.0, 100.0 },
        PercentileCase { { 1, 2, 3, 4, 5, 6, 7, 8, 9, 100 }, 90.0, 9.0 },
        PercentileCase { { 3.0, 1.0 }, 0.0, 1.0 }, PercentileCase { { 3.0, 1.0 }, 250.0, 3.0 }));

TEST(FrameStats, RecentFramesComeOldestFirstAfterWrapping)
{
    FrameStats stats;
    // Three more samples than fit push out 0, 1 and 2, leaving 3 as the oldest.
    for (std::size_t i = 0; i < FrameStats::kRecent + 3; ++i) {
        stats.add(static_cast<double>(i));
    }
    const std::vector<float> recent = stats.recent();
    ASSERT_EQ(recent.size(), FrameStats::kRecent);
    EXPECT_EQ(recent.front(), 3.0f);
    EXPECT_EQ(recent.back(), static_cast<float>(FrameStats::kRecent + 2));
}

TEST(FrameStats, DropsImpossibleTimesAndKeepsAllOnlyWhenAsked)
{
    FrameStats keeping(true);
    keeping.add(-1.0);
    // NaN compares false with everything, so a plain test for negative values would let it
    // through.
    keeping.add(std::numeric_limits<double>::quiet_NaN());
    keeping.add(2.0);
    EXPECT_EQ(keeping.all(), std::vector<double> { 2.0 });
    FrameStats plain;
    plain.add(2.0);
    EXPECT_TRUE(plain.all().empty());
    EXPECT_EQ(plain.lastMilliseconds(), 2.0);
}

TEST(FrameStats, PeakMemoryIsReported)
{
    EXPECT_GT(FrameStats::peakResidentMebibytes(), 1.0);
}

} // namespace
} // namespace fg
