/*
 * Hashes a fixed tag, the key, its length and the value byte by byte. PreferencesBackup::read
 * compares the result with the stored column, so a change to the tag, the order or a width makes
 * existing checksums fail.
 */
#include "platform/prefs/PreferencesRowChecksum.h"

#include <cstring>

namespace fg {

std::int64_t PreferencesRowChecksum::of(std::string_view key, int value)
{
    constexpr std::uint64_t kOffset = 14695981039346656037ull;
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash = kOffset;
    const auto mix = [&](unsigned char byte) {
        hash ^= byte;
        hash *= kPrime;
    };
    for (char c : std::string_view("fg-prefs-row-1")) {
        mix(static_cast<unsigned char>(c));
    }
    for (char c : key) {
        mix(static_cast<unsigned char>(c));
    }
    // The key's length keeps ("ab", v) and ("a", v') with colliding byte runs apart.
    const auto length = static_cast<std::uint64_t>(key.size());
    for (int shift = 0; shift < 64; shift += 8) {
        mix(static_cast<unsigned char>(length >> shift));
    }
    const auto bits = static_cast<std::uint32_t>(value);
    // Shifting feeds the lowest byte first on every machine: 258 gives 2, 1, 0, 0, and -1 gives
    // four bytes of 255.
    for (int shift = 0; shift < 32; shift += 8) {
        mix(static_cast<unsigned char>(bits >> shift));
    }
    std::int64_t stored = 0;
    std::memcpy(&stored, &hash, sizeof stored);
    return stored;
}

} // namespace fg
