#pragma once

#include <optional>
#include <string_view>

namespace fg {

enum class Ease {
    Linear,
    EaseIn,
    EaseOut,
    EaseInOut,
    EaseInBack,
    EaseOutBack,
    EaseOutBounce,
    EaseOutElastic
};

/// Easing curves for tweens: progress 0-1 in, eased progress out (0 at 0 and 1 at 1; the back and
/// elastic curves overshoot in between).
class Easing {
public:
    /// "linear", "easeIn", "easeOut", "easeInOut", "easeInBack", "easeOutBack", "easeOutBounce",
    /// "easeOutElastic"; nullopt for another name.
    static std::optional<Ease> byName(std::string_view name);
    /// `t` is clamped to 0-1.
    static float apply(Ease ease, float t);
};

} // namespace fg
