/*
 * Routes SDL input along two paths. Events become queued touches, key presses, focus moves and
 * tilt as they arrive, while held keys, sticks and triggers are polled once per frame and written
 * as axes. Wheel steps cross between the two: events add them up and the next update spends them
 * on the lever. The UI system and virtual input are looked up at each use, and input for an absent
 * one is dropped.
 */
#include "platform/window/DesktopInput.h"

#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiSystem.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace fg {

namespace {

// Maps a key to the game's key set, with Key::Count standing for a key that has no mapping.
Key keyFor(SDL_Keycode key)
{
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK || key == SDLK_BACKSPACE) {
        return Key::Escape;
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return digitKey(static_cast<int>(key - SDLK_0));
    }
    // SDL numbers the keypad digits 1 to 9 in a row and puts 0 after 9, hence the offset of one
    // here and the separate test for 0 below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return digitKey(static_cast<int>(key - SDLK_KP_1) + 1);
    }
    if (key == SDLK_KP_0) {
        return Key::Digit0;
    }
    return Key::Count;
}

} // namespace

DesktopInput::DesktopInput(Engine& engine)
    : engine_(engine)
{
    // Opens the first device that works: one that fails to open leaves the pointer null, so the
    // search goes on to the next.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
        if (SDL_IsGameController(i)) {
            controller_ = SDL_GameControllerOpen(i);
        }
    }
    for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            accelerometer_ = SDL_SensorOpen(i);
        }
    }
}

DesktopInput::~DesktopInput()
{
    if (controller_) {
        SDL_GameControllerClose(controller_);
    }
    if (accelerometer_) {
        SDL_SensorClose(accelerometer_);
    }
}

void DesktopInput::writeAxis(DeviceAxis& axis, float value)
{
    // Clamping comes before the comparison, so a key and a stick that together give 1.6 count as 1
    // and cause no new write while they stay above the limit.
    value = std::clamp(value, -1.0f, 1.0f);
    if (value == axis.written) {
        return;
    }
    axis.written = value;
    if (auto* input = engine_.service<VirtualInput>()) {
        input->setAxis(axis.name, value);
    }
}

void DesktopInput::moveLever(float delta)
{
    if (delta == 0.0f) {
        return;
    }
    SceneObject* lever = engine_.world().findWithTag("Throttle");
    auto* bar = lever ? lever->getComponent<Scrollbar>() : nullptr;
    if (bar) {
        UiSystem::scrollTo(*bar, bar->value() + delta);
    }
}

// Maps SDL's finger ids to small touch numbers. Fingers A and B become 1 and 2; if A lifts, a new
// finger C becomes 3, since numbering restarts only once no finger is left. With `release` the
// number is still returned for the up event, but the finger is forgotten.
int DesktopInput::fingerId(SDL_FingerID finger, bool release)
{
    auto it = fingers_.find(finger);
    int id = 0;
    if (it == fingers_.end()) {
        id = nextFinger_++;
        if (!release) {
            fingers_[finger] = id;
        }
    } else {
        id = it->second;
        if (release) {
            fingers_.erase(it);
        }
    }
    if (fingers_.empty()) {
        nextFinger_ = 1; // ids stay small: the next first finger is touch 1 again
    }
    return id;
}

float DesktopInput::stick(SDL_GameControllerAxis axis) const
{
    if (!controller_) {
        return 0.0f;
    }
    const float raw = static_cast<float>(SDL_GameControllerGetAxis(controller_, axis)) / 32767.0f;
    const float magnitude = std::abs(raw);
    if (magnitude < kStickDeadZone) {
        return 0.0f;
    }
    // Rescales the travel beyond the dead zone to start at 0 rather than jump: a magnitude of
    // 0.575 gives 0.425 / 0.85 = 0.5. The cap handles SDL's lowest value, -32768, which lies
    // slightly beyond -1 after the division.
    return std::copysign(std::min((magnitude - kStickDeadZone) / (1.0f - kStickDeadZone), 1.0f), raw);
}

void DesktopInput::handleEvent(
    const SDL_Event& event, glm::vec2 pixelsPerPoint, glm::ivec2 drawable, bool pointerTaken, bool keysTaken)
{
    auto* ui = engine_.service<UiSystem>();
    auto* input = engine_.service<VirtualInput>();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
        // SDL can also report a finger as a mouse. Those copies are skipped, because the finger
        // events below already deliver the touch.
        const bool fromTouch = event.type == SDL_MOUSEMOTION ? event.motion.which == SDL_TOUCH_MOUSEID
                                                             : event.button.which == SDL_TOUCH_MOUSEID;
        if (fromTouch || !ui) {
            return;
        }
        if (event.type == SDL_MOUSEMOTION) {
            if (mouseDown_) {
                ui->queueTouch(
                    { 0, TouchPhase::Move, glm::vec2(event.motion.x, event.motion.y) * pixelsPerPoint });
            }
            return;
        }
        if (event.button.button != SDL_BUTTON_LEFT) {
            return;
        }
        const glm::vec2 at = glm::vec2(event.button.x, event.button.y) * pixelsPerPoint;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            if (pointerTaken) {
                return;
            }
            mouseDown_ = true;
            if (focus_) {
                focus_->clear();
            }
            // Mouse coordinates are in window points, so they were scaled to pixels above.
            ui->queueTouch({ 0, TouchPhase::Down, at });
        } else if (mouseDown_) {
            // The release is delivered even when the pointer is now over an ImGui window, so a
            // touch that began in the game gets its end. A release whose press went to ImGui finds
            // mouseDown_ false and is ignored.
            mouseDown_ = false;
            ui->queueTouch({ 0, TouchPhase::Up, at });
        }
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        if (!ui) {
            return;
        }
        const bool up = event.type == SDL_FINGERUP;
        if (event.type != SDL_FINGERDOWN && !fingers_.contains(event.tfinger.fingerId)) {
            return; // a finger that went down on an ImGui window
        }
        if (event.type == SDL_FINGERDOWN && pointerTaken) {
            return;
        }
        if (event.type == SDL_FINGERDOWN && focus_) {
            focus_->clear();
        }
        const int id = fingerId(event.tfinger.fingerId, up);
        // SDL gives finger positions as fractions of the window, so they scale by the drawable
        // size and not by pixelsPerPoint.
        const glm::vec2 at(event.tfinger.x * static_cast<float>(drawable.x),
            event.tfinger.y * static_cast<float>(drawable.y));
        const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Down
            : up                                              ? TouchPhase::Up
                                                              : TouchPhase::Move;
        ui->queueTouch({ id, phase, at });
        return;
    }
    case SDL_MOUSEWHEEL:
        if (!pointerTaken) {
            // Flipped scrolling reports the opposite sign, which is undone here so that one
            // direction of the wheel moves the lever the same way under both settings.
            wheelSteps_ += static_cast<float>(event.wheel.y)
                * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
        }
        return;
    case SDL_KEYDOWN: {
        if (keysTaken) {
            return;
        }
        const SDL_Keycode key = event.key.keysym.sym;
        ButtonFocus* focus = this->focus();
        // Key repeat is accepted for Tab, so holding it runs through the buttons, but not for the
        // activating keys below, where one press gives one click.
        if (focus && key == SDLK_TAB) {
            focus->cycle((event.key.keysym.mod & KMOD_SHIFT) == 0);
            return;
        }
        if (focus && event.key.repeat == 0
            && (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE)) {
            focus->activate();
            return;
        }
        if (event.key.repeat == 0 && input) {
            input->pressKey(keyFor(key));
        }
        return;
    }
    case SDL_CONTROLLERBUTTONDOWN: {
        const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
        if (input && (button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_BACK)) {
            input->pressKey(Key::Escape);
        }
        if (ButtonFocus* focus = this->focus()) {
            switch (button) {
            case SDL_CONTROLLER_BUTTON_A:
                focus->activate();
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_UP:
                // Directions use screen axes, with y growing downwards, so up is -1.
                focus->move({ 0.0f, -1.0f });
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                focus->move({ 0.0f, 1.0f });
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                focus->move({ -1.0f, 0.0f });
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                focus->move({ 1.0f, 0.0f });
                break;
            default:
                break;
            }
        }
        return;
    }
    case SDL_CONTROLLERDEVICEADDED:
        if (!controller_) {
            // In an added event `which` is a device index, as SDL_GameControllerOpen expects. In a
            // removed event it is an instance id, so the open controller's own id must be looked
            // up to compare.
            controller_ = SDL_GameControllerOpen(event.cdevice.which);
        }
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (controller_
            && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == event.cdevice.which) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
        }
        return;
    case SDL_SENSORUPDATE:
        if (input && accelerometer_ && event.sensor.which == SDL_SensorGetInstanceID(accelerometer_)) {
            // Held in landscape, gravity runs along the device's x axis; rolling the right edge
            // down swings it towards -y. The angle between the two is the roll.
            const float* g = event.sensor.data;
            // Gravity of (9.8, 0) gives 0 degrees; with the right edge down by 30 degrees it is
            // about (8.5, -4.9), which gives 30.
            input->setDeviceTilt(std::atan2(-g[1], g[0]) * 180.0f / glm::pi<float>());
        }
        return;
    default:
        return;
    }
}

void DesktopInput::update(float realSeconds, bool keysTaken)
{
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    // When the keys are taken every key reads as up, so an axis held by a key falls back to
    // whatever the stick gives.
    const auto held = [&](SDL_Scancode a, SDL_Scancode b = SDL_SCANCODE_UNKNOWN) {
        return !keysTaken && (keys[a] != 0 || (b != SDL_SCANCODE_UNKNOWN && keys[b] != 0));
    };
    // Opposite keys held together cancel to 0.
    const auto pair
        = [&](bool positive, bool negative) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); };

    writeAxis(roll_,
        pair(held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT), held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT))
            + stick(SDL_CONTROLLER_AXIS_LEFTX));
    // SDL's stick y is negative when pushed up, so subtracting it makes a push forward +1, the
    // same as W.
    writeAxis(pitch_,
        pair(held(SDL_SCANCODE_W, SDL_SCANCODE_UP), held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN))
            - stick(SDL_CONTROLLER_AXIS_LEFTY));
    float yaw = pair(held(SDL_SCANCODE_E), held(SDL_SCANCODE_Q)) + stick(SDL_CONTROLLER_AXIS_RIGHTX);
    if (controller_) {
        yaw += pair(SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) != 0,
            SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_LEFTSHOULDER) != 0);
    }
    writeAxis(yaw_, yaw);
    if (auto* input = engine_.service<VirtualInput>()) {
        input->setTiltKeys(held(SDL_SCANCODE_Z), held(SDL_SCANCODE_C));
    }

    const float keysLever
        = pair(held(SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT), held(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL));
    // Triggers read from 0 to 1, so the difference covers -1 to 1 and pulling both equally cancels
    // out.
    const float triggers = (stick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) - stick(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    const float rate = std::clamp(keysLever + triggers, -1.0f, 1.0f);
    // A negative or non-finite frame time counts as 0, which stops the held keys from throwing the
    // lever while wheel steps still apply.
    const float dt = std::isfinite(realSeconds) ? std::max(realSeconds, 0.0f) : 0.0f;
    SceneObject* lever = engine_.world().findWithTag("Throttle");
    if (lever && lever->getComponent<Scrollbar>()) {
        // Only the held rate is scaled by time, as a wheel notch is a fixed step. Full Shift for a
        // 0.02 second frame plus one notch moves the lever by 0.6 * 0.02 + 0.05 = 0.062.
        moveLever(rate * kLeverKeySpeed * dt + wheelSteps_ * kLeverWheelStep);
    } else {
        writeAxis(throttle_, rate);
    }
    // Cleared on both paths, so notches turned while there is no lever do not move one that
    // appears later.
    wheelSteps_ = 0.0f;
}

void DesktopInput::releaseAll()
{
    if (auto* ui = engine_.service<UiSystem>()) {
        ui->cancelTouches();
    }
    mouseDown_ = false;
    // With the map empty, later moves and ups of fingers still on the screen are ignored until
    // they go down again.
    fingers_.clear();
    nextFinger_ = 1;
    for (DeviceAxis* axis : { &roll_, &pitch_, &yaw_, &throttle_ }) {
        writeAxis(*axis, 0.0f);
    }
    if (auto* input = engine_.service<VirtualInput>()) {
        input->setTiltKeys(false, false);
    }
}

// Creates the focus on first use, and returns null while there is no UI system. Presses in
// handleEvent test focus_ directly, since with no focus yet there is nothing to clear.
ButtonFocus* DesktopInput::focus()
{
    if (!focus_) {
        if (auto* ui = engine_.service<UiSystem>()) {
            focus_ = std::make_unique<ButtonFocus>(*ui);
        }
    }
    return focus_.get();
}

} // namespace fg
