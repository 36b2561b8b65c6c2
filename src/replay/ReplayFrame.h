#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fg {

/// One input event of a recorded frame: a player's tap or drag on a widget, or the application
/// being paused or resumed. `beforeFrame` events came between two frames (before the frame's
/// input phase), the others during the input phase.
struct ReplayEvent {
    enum class Kind : std::uint8_t { Click = 1, Scroll = 2, AppPause = 3, AppResume = 4 };

    Kind kind = Kind::Click;
    bool beforeFrame = false;
    std::string path; ///< the widget's object path (Click, Scroll)
    float value = 0.0f; ///< the scroll bar's or slider's new value (Scroll)

    bool operator==(const ReplayEvent&) const = default;
};

/// A virtual axis that took a new value at the end of a frame's input phase.
struct ReplayAxisChange {
    std::uint8_t id = 0; ///< index into the recording's axis names
    float value = 0.0f; ///< a multiple of 1/16384, -2..2

    bool operator==(const ReplayAxisChange&) const = default;
};

/// Everything one frame of a recorded flight took from outside: its real length, the events, the
/// axes that changed and the keys that went down. The physics steps of the frame follow from the
/// clock, so every step of the frame flies with these axes.
struct ReplayFrame {
    float seconds = 0.0f; ///< real seconds of the frame
    std::vector<std::string> newAxes; ///< axis names first seen in this frame, ids in order
    std::vector<ReplayAxisChange> axes;
    std::vector<ReplayEvent> events;
    std::uint32_t keys = 0; ///< keys down this frame, one bit per Key

    void clear()
    {
        newAxes.clear();
        axes.clear();
        events.clear();
        keys = 0;
    }
};

} // namespace fg
