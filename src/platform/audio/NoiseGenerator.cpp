#include "platform/audio/NoiseGenerator.h"

namespace fg {

NoiseGenerator::NoiseGenerator(std::uint32_t seed)
    : state(seed != 0 ? seed : 0x9E3779B9u)
{
}

std::uint32_t NoiseGenerator::nextBits()
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float NoiseGenerator::white()
{
    // The top 24 bits fit a float's mantissa exactly, so the result is the same everywhere.
    return static_cast<float>(nextBits() >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float NoiseGenerator::uniform(float lo, float hi)
{
    const float unit = static_cast<float>(nextBits() >> 8) * (1.0f / 16777216.0f);
    return lo + (hi - lo) * unit;
}

} // namespace fg
