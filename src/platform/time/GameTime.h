#pragma once

#include <algorithm>
#include <cstdint>

namespace fg {

/// Game time of one engine. Real frame time is what the clock measured (exactly 1/60 s in the
/// headless runner); scaled time is real time multiplied by the time scale. At time scale 0
/// physics, animation and every delayed call stand still while frames go on.
class GameTime {
public:
    static constexpr float kDefaultFixedStep = 0.02f;

    /// Multiplier of game time, >= 0. Negative or non-finite values are ignored.
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);

    /// Scaled seconds of this frame; inside a physics step, the fixed step itself.
    float deltaTime() const { return inFixedStep_ ? fixedStep_ : scaledDelta_; }
    /// Real seconds of this frame.
    float unscaledDeltaTime() const { return realDelta_; }
    /// Scaled seconds since the engine started (double so that long sessions keep their precision).
    double time() const { return scaledTime_; }
    double realTime() const { return realTime_; }
    /// Seconds of one physics step (a project setting; 0.02 s unless changed).
    float fixedDeltaTime() const { return fixedStep_; }
    void setFixedDeltaTime(float seconds);
    std::uint64_t frameCount() const { return frameCount_; }
    /// How far scaled time has got from the last physics step towards the next one, 0-1: what is
    /// drawn between two steps is interpolated by it (see PoseInterpolation).
    float stepFraction() const
    {
        return fixedStep_ > 0.0f ? static_cast<float>(std::min(1.0, std::max(0.0, accumulator_ / fixedStep_)))
                                 : 0.0f;
    }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class Engine;

    float timeScale_ = 1.0f;
    float fixedStep_ = kDefaultFixedStep;
    float realDelta_ = 0.0f;
    float scaledDelta_ = 0.0f;
    double scaledTime_ = 0.0;
    double realTime_ = 0.0;
    double accumulator_ = 0.0;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace fg
