#pragma once

#include "platform/scene/ObjectRef.h"

#include <glm/vec2.hpp>

namespace fg {

class Button;
class UiSystem;

/// Keyboard and gamepad use of the on-screen buttons: one button at a time holds the focus, Tab
/// or the D-pad moves it, Enter or the A button clicks it. Only a button a tap could reach is
/// focusable: live, interactable and the widget a touch at its centre would go to (so a button
/// under a lock overlay or another screen is skipped). Nothing is focused until the first move;
/// a focused button that goes away (hidden, destroyed, covered) loses the focus.
class ButtonFocus {
public:
    explicit ButtonFocus(UiSystem& ui)
        : ui_(ui)
    {
    }

    /// The focused button, null when none (or it can no longer be reached).
    Button* focused();
    /// Moves the focus to the reachable button nearest in `direction` (screen pixels, y down) from
    /// the focused one, favouring those straight ahead; with none focused the top-left button takes
    /// it. False when there is nowhere to go.
    bool move(glm::vec2 direction);
    /// The next (or previous) reachable button in reading order (top to bottom, left to right),
    /// wrapping; with none focused the first (or last). False when there is no reachable button.
    bool cycle(bool forward);
    /// Clicks the focused button; false when none is focused.
    bool activate();
    void clear() { focused_ = {}; }

private:
    bool reachable(Button& button);

    UiSystem& ui_;
    ComponentRef<Button> focused_;
};

} // namespace fg
