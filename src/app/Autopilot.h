#pragma once

#include "app/AutopilotOnFoot.h"
#include "platform/core/EngineService.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace fg {

class AeroplaneController;
class Engine;
class Rigidbody;
class SceneObject;
class Scrollbar;

/// A pilot that is not a person. While on, it flies the player's plane (the first live flight
/// model of the scene) only through what a player has: it drags the heads-up throttle lever (the
/// scroll bar tagged "Throttle") through the UI system and writes the stick and rudder axes
/// "Mouse X", "Mouse Y" and "Horizontal" of the virtual input.
///
/// Before the flight it walks the pilot to the plane and boards, and whenever a tutorial prompt
/// is up it dismisses it through its button (see AutopilotOnFoot).
///
/// The flight: full throttle and a straight run down the runway, rotate, climb, then fly through
/// the checkpoint rings in order (each at its own height) where the mission has them, fly to a
/// rescue zone whose goal is still off and press its rescue button, and join the extended centre
/// line of the goal zone (the first live goal trigger, or the object tagged "FinalTarget"; the zone's forward
/// axis is its landing direction), descend on a glide path, flare and land inside the zone.
///
/// It reads the world each frame and keeps only its phase and two integrators, so it copes with a
/// plane that is placed, replaced or destroyed at any time. It writes its axes in the frame's input
/// phase, so the physics steps of the same frame fly with them. Frozen time (a dialogue, a pause)
/// makes it hold still, except for a landing zone that waits for the lever to be pulled back, which
/// it pulls; it presses a boost button shown to it while cruising. While the controls are hidden (a dialogue
/// is open, the mission is over) or the plane is immobilised after a crash, it lets go of the sticks.
class Autopilot : public EngineService {
public:
    enum class Phase { Idle, TakeoffRoll, Climb, Cruise, Approach, Flare, Rollout };

    /// Cruise height above the ground, metres.
    static constexpr float kCruiseHeight = 110.0f;
    /// Glide path angle of the final descent, degrees.
    static constexpr float kGlideDegrees = 4.0f;
    /// Bank limit, degrees.
    static constexpr float kMaxBankDegrees = 30.0f;
    /// Forward speeds (m/s): rotation on the runway, climb and cruise, final approach.
    static constexpr float kRotateSpeed = 27.0f;
    static constexpr float kCruiseSpeed = 48.0f;
    static constexpr float kApproachSpeed = 36.0f;
    /// Wheel height (metres above ground) at which the flare starts.
    static constexpr float kFlareHeight = 5.0f;

    explicit Autopilot(Engine& engine);

    /// The engine's autopilot, added (switched off) after its other services when it has none.
    static Autopilot& install(Engine& engine);

    /// Switching on takes over from a scenario's held axes (they are released) and starts from
    /// whatever the plane is doing; switching off centres the stick and rudder and leaves the lever.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    Phase phase() const { return phase_; }
    static std::string_view phaseName(Phase phase);

    void beginFrame() override;
    void sceneLoaded() override;

    /// Whether a wheel of `plane` (the first wheel of the plane's object or of one of its parts)
    /// touches the ground.
    static bool anyWheelGrounded(const SceneObject& plane);

private:
    struct Goal {
        glm::vec3 aim { 0.0f }; ///< touchdown point, world
        glm::vec3 direction { 0.0f, 0.0f, 1.0f }; ///< landing direction, horizontal unit
        bool found = false;
    };

    void fly(AeroplaneController& plane, Rigidbody& body, float dt);
    Goal findGoal() const;
    /// Where to steer now: a live ring, else a point on the goal's centre line ahead of the plane.
    glm::vec3 steerPoint(const glm::vec3& position, const glm::vec3& forward, const Goal& goal) const;
    /// Height of the plane's origin above what lies under it (ground, runway or sea), metres.
    float heightAboveGround(const SceneObject& plane) const;
    /// The throttle lever when a player could touch it now (shown and interactable), else null.
    Scrollbar* liveLever() const;
    /// The throttle lever while the flight controls are shown (interactable or not), else null.
    Scrollbar* shownLever() const;
    /// The route's next ring still to be flown through (a passed ring stays on for a moment with
    /// its volume off; the ring it opened is next), or null.
    const SceneObject* nextRing() const;
    /// A rescue zone whose goal is still switched off, or null.
    const SceneObject* pendingRescue() const;
    /// A landing zone froze the game and points at the lever: pull it back.
    void answerLandingPause();
    /// Presses the rescue button while it is shown, and a ready boost button while cruising.
    void touchRouteButtons();
    void setLever(float value);
    void writeSticks(float bankDegrees, float pitchUpDegrees, float rudder, const SceneObject& plane);
    /// Centres the stick and rudder axes once after it flew.
    void letGo();
    void reset();

    Engine& engine_;
    AutopilotOnFoot onFoot_;
    bool enabled_ = false;
    Phase phase_ = Phase::Idle;
    const void* plane_ = nullptr; ///< the plane being flown, compared only, never followed
    float climbIntegral_ = 0.0f; ///< degrees of pitch trim learned by the vertical speed loop
    float throttleIntegral_ = 0.0f;
    float gearHeight_ = 1.5f; ///< plane origin above the wheels' contact, metres
    float groundedSeconds_ = 0.0f;
    float rollHeading_ = 0.0f; ///< heading held on the take-off run, degrees
    bool handsOn_ = false; ///< it wrote the sticks last frame
};

} // namespace fg
