#pragma once

#include "platform/core/EngineService.h"
#include "platform/input/Key.h"

#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace fg {

/// The game's input as named axes (-1..1) and buttons, written by on-screen widgets, the window
/// layer (keyboard, gamepad, sensors), the autopilot and the scenario runner.
///
/// Axes: `setAxis` writes a value that stays until written again; an axis nobody wrote reads 0.
/// `holdAxis` pins an axis at a value whatever else writes it, until `releaseAxis` (the scenario
/// runner's `axis` command). Keys and buttons pressed between frames or during one go down in the
/// next frame's input phase, and `keyDown`/`buttonDown` are true for exactly that frame.
///
/// Device tilt (degrees, positive = rolled to the right, its right edge down) comes from the
/// accelerometer through `setDeviceTilt`. Until a sensor has reported, the desktop stand-in is
/// two keys: `setTiltKeys(left, right)` gives -kKeyTiltDegrees, +kKeyTiltDegrees or 0 (both or
/// neither held).
class VirtualInput : public EngineService {
public:
    static constexpr float kKeyTiltDegrees = 90.0f;

    /// The axis value, -1..1; 0 for an axis nobody wrote.
    float getAxis(std::string_view name) const;
    /// Writes an axis, clamped to -1..1 (NaN counts as 0).
    void setAxis(std::string_view name, float value);
    /// Pins an axis at `value` (clamped) until released; `getAxis` answers it meanwhile.
    void holdAxis(std::string_view name, float value);
    void releaseAxis(std::string_view name);
    /// Releases every held axis (say, when the autopilot takes over from a scenario's holds).
    void releaseAllAxes();
    bool isHeld(std::string_view name) const;
    /// True once something has written or held the axis.
    bool hasAxis(std::string_view name) const { return axes_.find(name) != axes_.end(); }

    /// Calls `fn(name, value, held)` for every axis written or held so far, by name; `value` is
    /// what `getAxis` answers. For recorders of a flight's input.
    template <class Fn> void forEachAxis(Fn&& fn) const
    {
        for (const auto& [name, a] : axes_) {
            fn(std::string_view(name), a.isHeld ? a.held : a.value, a.isHeld);
        }
    }

    /// A named button is held or let go (the window layer, a scenario); takes effect at once for
    /// `button`, and its going down shows in the next frame's `buttonDown`.
    void setButton(std::string_view name, bool held);
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;

    /// Presses a key: `keyDown(key)` is true during the next frame only. Key::Count is ignored.
    void pressKey(Key key);
    bool keyDown(Key key) const;
    /// The keys down this frame, one bit per Key; and replacing them for the rest of the frame
    /// (a replay puts the recorded keys in place of the viewer's).
    std::uint32_t keysDownMask() const { return static_cast<std::uint32_t>(keysDown_.to_ulong()); }
    void setKeysDownMask(std::uint32_t mask) { keysDown_ = decltype(keysDown_)(mask); }

    /// The accelerometer's roll in degrees; from the first report on, the keys no longer tilt.
    void setDeviceTilt(float degrees);
    void setTiltKeys(bool leftHeld, bool rightHeld);
    /// Degrees of roll: the sensor's (less the level angle) once it has reported, else the tilt keys'.
    float deviceTilt() const;
    /// The sensor's roll that counts as level, for a player who holds the device tilted.
    void setTiltLevel(float degrees);
    float tiltLevel() const { return tiltLevel_; }
    /// The sensor's last roll as reported, before the level angle is taken off.
    float sensorTilt() const { return sensorTilt_; }
    bool hasTiltSensor() const { return sensorReported_; }

    void beginFrame() override;

private:
    struct Axis {
        float value = 0.0f;
        float held = 0.0f;
        bool isHeld = false;
    };
    struct Button {
        bool held = false;
        bool pendingDown = false;
        bool down = false;
    };

    Axis& axis(std::string_view name);
    Button& buttonState(std::string_view name);

    std::map<std::string, Axis, std::less<>> axes_;
    std::map<std::string, Button, std::less<>> buttons_;
    std::bitset<static_cast<std::size_t>(Key::Count)> pendingKeys_;
    std::bitset<static_cast<std::size_t>(Key::Count)> keysDown_;
    float sensorTilt_ = 0.0f;
    float keyTilt_ = 0.0f;
    float tiltLevel_ = 0.0f;
    bool sensorReported_ = false;
};

} // namespace fg
