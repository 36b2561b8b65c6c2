#pragma once

#include "platform/ui/ButtonFocus.h"

#include <glm/vec2.hpp>

#include <SDL.h>

#include <map>
#include <memory>

namespace fg {

class Button;
class Engine;

/// Turns SDL's mouse, touch, keyboard, game controller and sensor events into the game's input:
/// widget touches for the UI system and axis values and keys for the virtual input.
///
/// Desktop layout (the flight input's axis names in brackets):
///   W/S or Up/Down       pitch: nose down / nose up        ("Mouse Y", +1 nose down)
///   A/D or Left/Right    roll: bank left / right           ("Mouse X")
///   Q/E                  yaw left / right                  ("Horizontal")
///   Shift/Ctrl, wheel    throttle lever up / down (the scroll bar tagged "Throttle"; without
///                        one the keys write the throttle rate "Vertical" directly)
///   Z/C                  tilt the device left / right (until a real sensor reports)
///   Escape, Backspace    the back key; 0-9 the digit keys
///   Tab / Shift+Tab      focus the next / previous on-screen button (ButtonFocus)
///   Enter, Space         click the focused button
///   mouse                touch 0; fingers are touches 1, 2, ...
/// Game controller: left stick pitch and roll, right stick x or the shoulders yaw, the triggers
/// move the lever, B or Back is the back key, the D-pad moves the button focus and A clicks it.
/// A mouse press or a touch drops the focus.
///
/// Keys and sticks write an axis only when their own value changes, so an on-screen joystick or
/// a scenario that writes the same axis is not overwritten every frame by an idle keyboard.
class DesktopInput {
public:
    static constexpr float kLeverKeySpeed = 0.6f; ///< lever travel per second with Shift/Ctrl
    static constexpr float kLeverWheelStep = 0.05f; ///< lever travel per wheel notch
    static constexpr float kStickDeadZone = 0.15f; ///< part of a stick's travel that reads 0

    explicit DesktopInput(Engine& engine);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    /// Feeds one event. `pixelsPerPoint` converts SDL's window points to the UI's pixels,
    /// `drawable` is the window's size in pixels. When `pointerTaken` (an ImGui window is under the
    /// mouse) a new mouse press does not reach the game; with `keysTaken` (typing in the
    /// inspector) keys do not.
    void handleEvent(const SDL_Event& event, glm::vec2 pixelsPerPoint, glm::ivec2 drawable, bool pointerTaken,
        bool keysTaken);
    /// Once per frame, before the engine's frame: held keys, sticks and the lever.
    void update(float realSeconds, bool keysTaken);
    /// The window lost focus: every touch ends and every device axis returns to 0.
    void releaseAll();

    /// The button the keyboard or gamepad has focused, if any (for drawing its frame).
    Button* focusedButton() { return focus_ ? focus_->focused() : nullptr; }

private:
    struct DeviceAxis {
        const char* name;
        float written = 0.0f;
    };

    void writeAxis(DeviceAxis& axis, float value);
    void moveLever(float delta);
    int fingerId(SDL_FingerID finger, bool release);
    float stick(SDL_GameControllerAxis axis) const;

    ButtonFocus* focus();

    Engine& engine_;
    std::unique_ptr<ButtonFocus> focus_;
    SDL_GameController* controller_ = nullptr;
    SDL_Sensor* accelerometer_ = nullptr;
    DeviceAxis roll_ { "Mouse X" };
    DeviceAxis pitch_ { "Mouse Y" };
    DeviceAxis yaw_ { "Horizontal" };
    DeviceAxis throttle_ { "Vertical" };
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
    float wheelSteps_ = 0.0f;
};

} // namespace fg
