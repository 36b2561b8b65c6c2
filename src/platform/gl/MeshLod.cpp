#include "platform/gl/MeshLod.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fg {

int MeshLod::choose(float pixels, int previous)
{
    if (!(pixels >= 0.0f)) {
        return 0; // not a number: draw it in full rather than guess
    }
    // The level the size alone gives, then kept at the previous coarser one while the size is
    // within the band above the threshold between them.
    int level = 0;
    while (level < kLevels - 1 && pixels < kCoarserBelow[static_cast<std::size_t>(level)]) {
        ++level;
    }
    if (previous > level && previous < kLevels) {
        while (level < previous && pixels < kCoarserBelow[static_cast<std::size_t>(level)] * kHysteresis) {
            ++level;
        }
    }
    return level;
}

int MeshLod::detail(int fullDetail, int level)
{
    level = std::clamp(level, 0, kLevels - 1);
    return std::max(fullDetail >> level, std::min(fullDetail, kMinDetail));
}

int MeshLod::terrainLevel(
    const std::array<float, kLevels>& errors, float distance, float pixelsPerUnit, int previous)
{
    const auto pixels = [&](int level) {
        return screenRadius(errors[static_cast<std::size_t>(level)], distance, pixelsPerUnit);
    };
    int level = 0;
    while (level + 1 < kLevels && pixels(level + 1) < kTerrainPixels) {
        ++level;
    }
    if (previous > level && previous < kLevels) {
        while (level < previous && pixels(level + 1) < kTerrainPixels * kHysteresis) {
            ++level;
        }
    }
    return level;
}

float MeshLod::screenRadius(float radius, float distance, float pixelsPerUnit)
{
    if (distance <= radius) {
        return std::numeric_limits<float>::infinity();
    }
    return radius / distance * pixelsPerUnit;
}

} // namespace fg
