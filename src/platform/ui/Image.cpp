/*
 * Keeps an image's fill within 0-1.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace fg {

void Image::setFill(float fill)
{
    // std::clamp alone would pass NaN through, since its comparisons fail.
    fill_ = std::isnan(fill) ? 0.0f : std::clamp(fill, 0.0f, 1.0f);
}

} // namespace fg
