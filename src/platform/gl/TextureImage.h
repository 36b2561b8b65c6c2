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

} // namespace fg
