#pragma once

#include <cstdint>

namespace fg {

/// Deterministic pseudo-random numbers for sound synthesis (xorshift32). The same seed gives the
/// same sequence with every compiler and standard library, unlike the <random> distributions.
/// Not for anything that needs statistical quality beyond "sounds like noise".
class NoiseGenerator {
public:
    /// `seed` 0 (a fixed point of xorshift) is replaced by a fixed non-zero value.
    explicit NoiseGenerator(std::uint32_t seed);

    /// The next 32 raw bits.
    std::uint32_t nextBits();
    /// White noise: uniform in [-1, 1).
    float white();
    /// Uniform in [lo, hi).
    float uniform(float lo, float hi);

private:
    std::uint32_t state;
};

} // namespace fg
