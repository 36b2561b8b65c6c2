#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <limits>

namespace fg {
namespace {

TEST(AudioClip, LengthFollowsSamplesAndRate)
{
    AudioClip clip;
    clip.samples.resize(33075);
    EXPECT_DOUBLE_EQ(clip.lengthSeconds(), 1.5);
    clip.sampleRate = 0;
    EXPECT_DOUBLE_EQ(clip.lengthSeconds(), 0.0);
}

TEST(AudioClip, FromFloatScalesThePeakToMinusOneDbfsKeepingShape)
{
    const std::vector<float> in = { 0.0f, 2.0f, -4.0f, 1.0f };
    const AudioClip clip = AudioClip::fromFloat("tone", in, true);
    EXPECT_EQ(clip.name, "tone");
    EXPECT_TRUE(clip.loop);
    EXPECT_EQ(clip.sampleRate, AudioClip::kSampleRate);
    EXPECT_EQ(clip.samples, (std::vector<std::int16_t> { 0, 14602, -29204, 7301 }));
}

TEST(AudioClip, FromFloatKeepsSilenceAndZeroesNonFiniteSamples)
{
    const std::vector<float> silent(8, 0.0f);
    EXPECT_EQ(AudioClip::fromFloat("quiet", silent, false).samples, std::vector<std::int16_t>(8, 0));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> bad = { nan, 0.5f, inf, -1.0f, -inf };
    EXPECT_EQ(AudioClip::fromFloat("bad", bad, false).samples,
        (std::vector<std::int16_t> { 0, 14602, 0, -29204, 0 }));
}

} // namespace
} // namespace fg
