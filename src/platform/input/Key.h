#pragma once

namespace fg {

/// The keys the game asks about: the back key and the digits.
enum class Key {
    Escape,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Count
};

/// The digit key for 0-9 (Key::Count for anything else).
constexpr Key digitKey(int digit)
{
    return digit >= 0 && digit <= 9 ? static_cast<Key>(static_cast<int>(Key::Digit0) + digit) : Key::Count;
}

} // namespace fg
