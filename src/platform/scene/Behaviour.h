#pragma once

#include "platform/scene/Component.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace fg {

class Collider;
struct Collision;

/// A component with an enabled switch and the per-frame callbacks. Nothing runs on a disabled
/// behaviour or on one whose object is inactive, except an operation called on it directly.
///
/// - `start` runs once, before the first `update` or `fixedUpdate` after the behaviour first
///   becomes enabled and active;
/// - `update` every frame, `lateUpdate` every frame after all updates;
/// - `fixedUpdate` every physics step, before the physics engine steps;
/// - trigger and collision callbacks after each physics step, to the behaviours of both objects;
/// - `onApplicationPause(true/false)` when the application is paused or resumed.
class Behaviour : public Component {
public:
    bool enabled() const override { return enabled_; }
    /// Switches the behaviour; `onEnable`/`onDisable` run at once when that changes whether it is live.
    void setEnabled(bool enabled);

    virtual void start() { }
    // The empty callbacks below mark themselves the first time the frame calls them, and the
    // frame then stops calling them: most behaviours have one or two of the three. So an override
    // must never call the base class's version (a class that does not override one inherits the
    // mark and is skipped, which is right, as it has nothing to run).
    virtual void update() { skips_ |= kSkipsUpdate; }
    virtual void fixedUpdate() { skips_ |= kSkipsFixedUpdate; }
    virtual void lateUpdate() { skips_ |= kSkipsLateUpdate; }
    virtual void onTriggerEnter(Collider&) { }
    virtual void onTriggerStay(Collider&) { }
    virtual void onTriggerExit(Collider&) { }
    virtual void onCollisionEnter(Collision&) { }
    virtual void onApplicationPause(bool) { }

    bool hasStarted() const { return started_; }
    Behaviour* asBehaviour() final { return this; }

    static void reflect(TypeBuilder<Behaviour>& t);

private:
    friend class World;
    friend class Engine;

    static constexpr unsigned char kSkipsUpdate = 1;
    static constexpr unsigned char kSkipsFixedUpdate = 2;
    static constexpr unsigned char kSkipsLateUpdate = 4;

    bool enabled_ = true;
    bool started_ = false;
    unsigned char skips_ = 0; ///< callbacks the behaviour's class does not have (see above)
    bool startQueued_ = false;
    std::size_t liveIndex_ = 0; ///< position in the world's list of live behaviours
    static constexpr std::uint32_t kNotCalled = 0xffffffffu;
    /// Positions in the world's lists of each frame callback (World::FrameCallback), or kNotCalled.
    std::array<std::uint32_t, 3> calledIndex_ { kNotCalled, kNotCalled, kNotCalled };
};

} // namespace fg
