#pragma once

#include "platform/scene/Component.h"

#include <cstddef>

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
    virtual void update() { }
    virtual void fixedUpdate() { }
    virtual void lateUpdate() { }
    virtual void onTriggerEnter(Collider&) { }
    virtual void onTriggerStay(Collider&) { }
    virtual void onTriggerExit(Collider&) { }
    virtual void onCollisionEnter(Collision&) { }
    virtual void onApplicationPause(bool) { }

    bool hasStarted() const { return started_; }

    static void reflect(TypeBuilder<Behaviour>& t);

private:
    friend class World;
    friend class Engine;

    bool enabled_ = true;
    bool started_ = false;
    bool startQueued_ = false;
    std::size_t liveIndex_ = 0; ///< position in the world's list of live behaviours
};

} // namespace fg
