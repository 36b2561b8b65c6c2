/*
 * Keeps axes and buttons by name and turns presses into one-frame events. Setters act on stored or
 * pending state at any time; beginFrame moves pending presses into the state that keyDown and
 * buttonDown read. Lookups that only read create no entry, so asking for an unknown name leaves
 * the maps as they were.
 */
#include "platform/input/VirtualInput.h"

#include <algorithm>
#include <cmath>

namespace fg {
namespace {

float clampAxis(float v)
{
    // NaN needs its own test, because std::clamp would pass it through.
    return std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

} // namespace

VirtualInput::Axis& VirtualInput::axis(std::string_view name)
{
    auto it = axes_.find(name);
    if (it == axes_.end()) {
        it = axes_.emplace(std::string(name), Axis {}).first;
    }
    return it->second;
}

float VirtualInput::getAxis(std::string_view name) const
{
    auto it = axes_.find(name);
    if (it == axes_.end()) {
        return 0.0f;
    }
    // A hold only hides `value`; setAxis keeps updating it underneath, so after a release the
    // latest write shows.
    return it->second.isHeld ? it->second.held : it->second.value;
}

void VirtualInput::setAxis(std::string_view name, float value)
{
    axis(name).value = clampAxis(value);
}

void VirtualInput::holdAxis(std::string_view name, float value)
{
    Axis& a = axis(name);
    a.held = clampAxis(value);
    a.isHeld = true;
}

void VirtualInput::releaseAxis(std::string_view name)
{
    auto it = axes_.find(name);
    if (it != axes_.end()) {
        it->second.isHeld = false;
    }
}

void VirtualInput::releaseAllAxes()
{
    for (auto& [name, a] : axes_) {
        a.isHeld = false;
    }
}

bool VirtualInput::isHeld(std::string_view name) const
{
    auto it = axes_.find(name);
    return it != axes_.end() && it->second.isHeld;
}

VirtualInput::Button& VirtualInput::buttonState(std::string_view name)
{
    auto it = buttons_.find(name);
    if (it == buttons_.end()) {
        it = buttons_.emplace(std::string(name), Button {}).first;
    }
    return it->second;
}

void VirtualInput::setButton(std::string_view name, bool held)
{
    Button& b = buttonState(name);
    // Only the change from up to down counts, so repeating `held` does not press again. Letting go
    // leaves `pendingDown` set, so a tap that starts and ends between two frames is still seen.
    if (held && !b.held) {
        b.pendingDown = true;
    }
    b.held = held;
}

bool VirtualInput::button(std::string_view name) const
{
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.held;
}

bool VirtualInput::buttonDown(std::string_view name) const
{
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.down;
}

void VirtualInput::pressKey(Key key)
{
    if (key != Key::Count) {
        pendingKeys_.set(static_cast<std::size_t>(key));
    }
}

bool VirtualInput::keyDown(Key key) const
{
    // Count is one past the last bit, and testing it would make std::bitset throw.
    return key != Key::Count && keysDown_.test(static_cast<std::size_t>(key));
}

void VirtualInput::setDeviceTilt(float degrees)
{
    if (std::isfinite(degrees)) {
        sensorTilt_ = degrees;
        sensorReported_ = true;
    }
}

void VirtualInput::setTiltKeys(bool leftHeld, bool rightHeld)
{
    keyTilt_ = (rightHeld ? kKeyTiltDegrees : 0.0f) - (leftHeld ? kKeyTiltDegrees : 0.0f);
}

float VirtualInput::deviceTilt() const
{
    return sensorReported_ ? sensorTilt_ - tiltLevel_ : keyTilt_;
}

void VirtualInput::setTiltLevel(float degrees)
{
    tiltLevel_ = std::isfinite(degrees) ? degrees : 0.0f;
}

void VirtualInput::beginFrame()
{
    // Replaces the last frame's keys, which is what limits a press to one frame.
    keysDown_ = pendingKeys_;
    pendingKeys_.reset();
    for (auto& [name, b] : buttons_) {
        b.down = b.pendingDown;
        b.pendingDown = false;
    }
}

} // namespace fg
