/*
 * Looks up a curve by its exact name and evaluates it for a progress value. Neither function keeps
 * state.
 */
#include "platform/anim/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fg {

std::optional<Ease> Easing::byName(std::string_view name)
{
    static constexpr std::pair<std::string_view, Ease> kNames[] = { { "linear", Ease::Linear },
        { "easeIn", Ease::EaseIn }, { "easeOut", Ease::EaseOut }, { "easeInOut", Ease::EaseInOut },
        { "easeInBack", Ease::EaseInBack }, { "easeOutBack", Ease::EaseOutBack },
        { "easeOutBounce", Ease::EaseOutBounce }, { "easeOutElastic", Ease::EaseOutElastic } };
    for (const auto& [n, e] : kNames) {
        if (n == name) {
            return e;
        }
    }
    return std::nullopt;
}

float Easing::apply(Ease ease, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float kBack = 1.70158f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::EaseIn:
        return t * t;
    case Ease::EaseOut:
        return t * (2.0f - t);
    case Ease::EaseInOut:
        // Two parabolas meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::EaseInBack:
        // Dips below 0 first: 0.5 gives about -0.088.
        return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::EaseOutBack: {
        const float u = t - 1.0f;
        // With u running from -1 to 0 this mirrors EaseInBack, so 0.5 gives about 1.088.
        return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
    }
    case Ease::EaseOutBounce: {
        constexpr float n = 7.5625f;
        constexpr float d = 2.75f;
        if (t < 1.0f / d) {
            return n * t * t;
        }
        if (t < 2.0f / d) {
            // Each later arc is shifted to its own low point: 0.5 becomes about -0.045, which
            // gives 0.766. Neighbouring arcs meet at 1.
            t -= 1.5f / d;
            return n * t * t + 0.75f;
        }
        if (t < 2.5f / d) {
            t -= 2.25f / d;
            return n * t * t + 0.9375f;
        }
        t -= 2.625f / d;
        return n * t * t + 0.984375f;
    }
    case Ease::EaseOutElastic:
        // The formula gives about 1.0005 at 1, so the ends are returned exactly.
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        return std::pow(2.0f, -10.0f * t)
            * std::sin((t * 10.0f - 0.75f) * (2.0f * std::numbers::pi_v<float> / 3.0f))
            + 1.0f;
    }
    return t;
}

} // namespace fg
