#pragma once

#include "platform/gl/TextureImage.h"

#include <functional>

namespace fg::picture {

/// One pixel of a screenshot, each channel 0-1.
struct Pixel {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

/// The share (0-1) of the pixels in a region (fractions of the picture, x0 < x1, y0 < y1, top
/// down) that pass `test`.
double share(const TextureImage& image, double x0, double x1, double y0, double y1,
    const std::function<bool(const Pixel&)>& test);

/// Keeps Mesa's driver loaded for the life of the process: it keeps allocations that the leak
/// check would otherwise report.
void pinGlDriver();

} // namespace fg::picture
