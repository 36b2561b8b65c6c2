#pragma once

namespace fg {

/// A platform service that takes part in the frame (physics, input, audio, rendering). The engine
/// calls the hooks of its services in the order they were added, at the phases named here.
class EngineService {
public:
    virtual ~EngineService() = default;

    /// Phase 1: input events of this frame.
    virtual void beginFrame() { }
    /// Phase 4, in each physics step after every `fixedUpdate`: advance by `step` seconds.
    virtual void physicsStep(float step) { (void)step; }
    /// Phase 4, after each physics step: deliver trigger and collision callbacks.
    virtual void afterPhysicsStep() { }
    /// Last phase: draw and play what the frame produced.
    virtual void endFrame() { }
    /// A scene is about to replace the running one (its objects are still there).
    virtual void sceneUnloading() { }
    /// A new scene's objects exist and are awake.
    virtual void sceneLoaded() { }
    /// The application was paused (window minimised or unfocused) or resumed.
    virtual void applicationPaused(bool paused) { (void)paused; }
};

} // namespace fg
