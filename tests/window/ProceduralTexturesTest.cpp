#include "platform/gl/ProceduralTextures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace fg {
namespace {

class NamedTexture : public ::testing::TestWithParam<const char*> { };

// Every built-in texture exists, is square and opaque, and tiles: no step across the wrap-around
// seam is bigger than the biggest step between neighbours inside the picture.
TEST_P(NamedTexture, IsOpaqueAndTilesSeamlessly)
{
    const std::optional<TextureImage> image = ProceduralTextures::make(GetParam());
    ASSERT_TRUE(image);
    ASSERT_GT(image->width, 0);
    ASSERT_EQ(image->width, image->height);
    ASSERT_EQ(image->pixels.size(), static_cast<std::size_t>(image->width * image->height * 4));
    const int n = image->width;
    const auto step = [&](int x0, int y0, int x1, int y1) {
        int d = 0;
        for (int c = 0; c < 3; ++c) {
            d = std::max(d, std::abs(image->at(x0, y0, c) - image->at(x1, y1, c)));
        }
        return d;
    };
    int inside = 0;
    int seam = 0;
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(image->at(i, i, 3), 255);
        for (int j = 0; j + 1 < n; ++j) {
            inside = std::max({ inside, step(j, i, j + 1, i), step(i, j, i, j + 1) });
        }
        seam = std::max({ seam, step(n - 1, i, 0, i), step(i, n - 1, i, 0) });
    }
    EXPECT_LE(seam, inside) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Names, NamedTexture, ::testing::ValuesIn(ProceduralTextures::kNames));

// The mipmap levels the textures upload: each pixel averages the two by two it covers (rounded),
// odd and single-pixel sides repeat their edge, and the chain ends at one pixel.
TEST(TextureImageHalved, AveragesTwoByTwoDownToOnePixel)
{
    TextureImage image(4, 2);
    for (int x = 0; x < 4; ++x) {
        image.set(x, 0, static_cast<float>(x) / 4.0f, 0.0f, 1.0f, 1.0f);
        image.set(x, 1, 1.0f, 0.0f, 0.0f, x < 2 ? 1.0f : 0.0f);
    }
    const TextureImage half = image.halved();
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.at(0, 0, 0), (0 + 64 + 255 + 255 + 2) / 4);
    EXPECT_EQ(half.at(1, 0, 0), (128 + 191 + 255 + 255 + 2) / 4);
    EXPECT_EQ(half.at(0, 0, 2), 128);
    EXPECT_EQ(half.at(0, 0, 3), 255);
    EXPECT_EQ(half.at(1, 0, 3), 128);
    const TextureImage quarter = half.halved();
    ASSERT_EQ(quarter.width, 1);
    ASSERT_EQ(quarter.height, 1);
    EXPECT_EQ(quarter.at(0, 0, 3), (255 + 128 + 255 + 128 + 2) / 4);
    const TextureImage same = quarter.halved();
    EXPECT_EQ(same.width, 1);
    EXPECT_EQ(same.pixels, quarter.pixels);
}

TEST(ProceduralTextures, UnknownNameGivesNothing)
{
    EXPECT_FALSE(ProceduralTextures::make("marble"));
    EXPECT_FALSE(ProceduralTextures::make(""));
}

TEST(ProceduralTextures, RunwayHasWhiteMarkingsOnDarkAsphalt)
{
    const TextureImage runway = ProceduralTextures::runway();
    const int n = runway.width;
    // Edge line at 5 % across, asphalt a quarter across, both half way along.
    EXPECT_GT(runway.at(n * 5 / 100, n / 2, 0), 200);
    EXPECT_LT(runway.at(n / 4, n / 2, 0), 110);
}

TEST(ProceduralTextures, TilingNoiseRepeatsWithItsPeriod)
{
    for (float x : { 0.3f, 2.7f, 5.5f }) {
        EXPECT_FLOAT_EQ(ProceduralTextures::tilingNoise(x, 1.25f, 8, 3u),
            ProceduralTextures::tilingNoise(x + 8.0f, 1.25f, 8, 3u));
        EXPECT_FLOAT_EQ(ProceduralTextures::tilingNoise(1.25f, x, 8, 3u),
            ProceduralTextures::tilingNoise(1.25f, x - 16.0f, 8, 3u));
    }
}

} // namespace
} // namespace fg
