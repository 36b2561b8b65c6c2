#pragma once

#include <optional>

namespace fg {

class Engine;

/// Runs the game without a window: frames of exactly 1/60 s of real time, one after the other as
/// fast as the machine allows, so a run of S seconds is the same on every machine.
class HeadlessRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit HeadlessRunner(Engine& engine)
        : engine_(engine)
    {
    }

    /// Loads build index `scene` and runs frames until `seconds` of game time have passed (unset:
    /// until the game asks to quit; it also stops early when it does). Returns the exit status: 0,
    /// or 2 when the first scene does not load (the error, naming file, object and field, logged).
    int run(int scene, std::optional<double> seconds);
    /// Frames run by the last `run`.
    long framesRun() const { return frames_; }

private:
    Engine& engine_;
    long frames_ = 0;
};

} // namespace fg
