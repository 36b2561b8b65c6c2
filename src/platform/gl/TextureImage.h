#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace fg {

/// An RGBA picture in CPU memory, 8 bits a channel, rows from the top.
struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; ///< width * height * 4 bytes

    TextureImage() = default;
    TextureImage(int w, int h)
        : width(w)
        , height(h)
        , pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255)
    {
    }

    /// Writes one pixel; channels 0-1, clamped.
    void set(int x, int y, float r, float g, float b, float a = 1.0f);
    /// The next smaller mipmap level: half as wide and as high (at least 1), each pixel the rounded
    /// average of the two by two it covers (edge pixels of odd sizes are repeated).
    TextureImage halved() const;
    /// Reads one channel (0-255) of one pixel.
    std::uint8_t at(int x, int y, int channel) const
    {
        return pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width)
                          + static_cast<std::size_t>(x))
                * 4
            + static_cast<std::size_t>(channel)];
    }
};

inline void TextureImage::set(int x, int y, float r, float g, float b, float a)
{
    const auto byte = [](float v) {
        v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        return static_cast<std::uint8_t>(std::lround(v * 255.0f));
    };
    const std::size_t i
        = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    pixels[i] = byte(r);
    pixels[i + 1] = byte(g);
    pixels[i + 2] = byte(b);
    pixels[i + 3] = byte(a);
}

inline TextureImage TextureImage::halved() const
{
    TextureImage half(width > 1 ? width / 2 : 1, height > 1 ? height / 2 : 1);
    for (int y = 0; y < half.height; ++y) {
        const int y0 = height > 1 ? 2 * y : 0;
        const int y1 = height > 1 ? 2 * y + 1 : 0;
        for (int x = 0; x < half.width; ++x) {
            const int x0 = width > 1 ? 2 * x : 0;
            const int x1 = width > 1 ? 2 * x + 1 : 0;
            for (int c = 0; c < 4; ++c) {
                const int sum = at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c);
                half.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(half.width)
                                + static_cast<std::size_t>(x))
                        * 4
                    + static_cast<std::size_t>(c)]
                    = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

} // namespace fg
