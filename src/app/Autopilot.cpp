#include "app/Autopilot.h"

#include "aircraft/AeroplaneController.h"
#include "aircraft/AeroplaneUserControl4Axis.h"
#include "aircraft/LandingTrottle_Trig.h"
#include "aircraft/SetActive_Button.h"
#include "aircraft/Speed_Changing.h"
#include "hazards/RescueZone.h"
#include "mission/Check_Point.h"
#include "mission/LevelClearTrigger.h"
#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiSystem.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace fg {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Gains of the three loops, found by flying the small planes of the first mission.
constexpr float kBankPerHeadingDegree = 1.1f; // degrees of bank per degree of heading error
constexpr float kRudderPerHeadingDegree = 0.04f; // rudder axis per degree of heading error
constexpr float kClimbPerMetre = 0.22f; // m/s of climb asked per metre below the target height
constexpr float kPitchPerClimb = 1.4f; // degrees of pitch per m/s of climb error
constexpr float kTrimRate = 1.2f; // degrees of pitch trim learned per second per m/s of climb error
constexpr float kMaxTrim = 30.0f;
constexpr float kThrottlePerSpeed = 0.05f; // throttle per m/s of speed error
constexpr float kLeverPerThrottle = 2.5f; // lever travel from its middle per unit of throttle error
constexpr float kLeverStep = 0.02f; // lever moves smaller than this are not made
constexpr float kGuidanceLookahead = 550.0f; // metres ahead on the centre line that the plane aims at
constexpr float kAimInside = 80.0f; // touchdown point, metres past the near end of the goal zone
constexpr float kPastGoal = 200.0f; // metres past the aim point at which a plane goes round again
constexpr float kGoRoundDistance = 3000.0f;
constexpr float kJoinCrossTrack = 120.0f; // metres off the centre line that still count as on it

float wrapDegrees(float degrees)
{
    while (degrees > 180.0f) {
        degrees -= 360.0f;
    }
    while (degrees < -180.0f) {
        degrees += 360.0f;
    }
    return degrees;
}

float headingOf(const glm::vec3& direction)
{
    return std::atan2(direction.x, direction.z) * kDegrees;
}

glm::vec3 horizontal(glm::vec3 v)
{
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

bool isPartOf(const SceneObject& o, const SceneObject& plane)
{
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        if (&t->object() == &plane) {
            return true;
        }
    }
    return false;
}

} // namespace

Autopilot::Autopilot(Engine& engine)
    : engine_(engine)
    , onFoot_(engine)
{
}

Autopilot& Autopilot::install(Engine& engine)
{
    if (Autopilot* existing = engine.service<Autopilot>()) {
        return *existing;
    }
    return engine.addService(std::make_unique<Autopilot>(engine));
}

std::string_view Autopilot::phaseName(Phase phase)
{
    switch (phase) {
    case Phase::Idle:
        return "idle";
    case Phase::TakeoffRoll:
        return "take-off run";
    case Phase::Climb:
        return "climbing";
    case Phase::Cruise:
        return "cruising";
    case Phase::Approach:
        return "approach";
    case Phase::Flare:
        return "flare";
    case Phase::Rollout:
        return "rolling out";
    }
    return "idle";
}

void Autopilot::setEnabled(bool on)
{
    if (on == enabled_) {
        return;
    }
    enabled_ = on;
    if (!on) {
        onFoot_.release();
        handsOn_ = true; // centre the sticks whatever they were doing
        letGo();
    } else if (VirtualInput* input = engine_.service<VirtualInput>()) {
        input->releaseAllAxes();
    }
    reset();
}

void Autopilot::letGo()
{
    if (!handsOn_) {
        return;
    }
    handsOn_ = false;
    if (VirtualInput* input = engine_.service<VirtualInput>()) {
        input->setAxis("Mouse X", 0.0f);
        input->setAxis("Mouse Y", 0.0f);
        input->setAxis("Horizontal", 0.0f);
    }
}

void Autopilot::reset()
{
    phase_ = Phase::Idle;
    plane_ = nullptr;
    climbIntegral_ = 0.0f;
    throttleIntegral_ = 0.0f;
    groundedSeconds_ = 0.0f;
}

void Autopilot::sceneLoaded()
{
    reset();
}

void Autopilot::beginFrame()
{
    if (!enabled_) {
        return;
    }
    // Prompts and the walk come first: a prompt freezes the game until its button is pressed.
    if (onFoot_.step()) {
        return;
    }
    if (engine_.time().timeScale() <= 0.0f) {
        answerLandingPause();
        return;
    }
    auto* plane = engine_.world().findFirst<AeroplaneController>();
    auto* body = plane ? plane->object().getComponent<Rigidbody>() : nullptr;
    if (!body || plane->m_Immobilized || !shownLever()) {
        // No plane to fly, a crashed one, or the controls hidden (a dialogue, the end of the
        // mission): hands off the sticks, as a player's would be.
        if (!body || plane->m_Immobilized) {
            phase_ = Phase::Idle;
        }
        letGo();
        return;
    }
    handsOn_ = true;
    if (plane_ != &plane->object()) {
        reset();
        plane_ = &plane->object();
        // The gear's reach below the plane's origin, for heights of the wheels above the ground.
        float lowest = 0.0f;
        std::vector<const SceneObject*> stack { &plane->object() };
        while (!stack.empty()) {
            const SceneObject* o = stack.back();
            stack.pop_back();
            if (const auto* wheel = o->getComponent<WheelCollider>()) {
                const float below
                    = plane->transform().position().y - o->transform().position().y + wheel->radius;
                lowest = std::max(lowest, below);
            }
            for (const Transform* child : o->transform().children()) {
                stack.push_back(&child->object());
            }
        }
        gearHeight_ = lowest;
        // A plane just placed at its spawn point may still be settling onto its wheels.
        const bool onRunway
            = anyWheelGrounded(plane->object()) || heightAboveGround(plane->object()) - gearHeight_ < 2.0f;
        phase_ = onRunway ? Phase::TakeoffRoll : Phase::Climb;
        rollHeading_ = headingOf(plane->transform().forward());
    }
    // Scaled time of this frame: the physics steps that follow fly the sticks set now.
    const float dt = engine_.time().unscaledDeltaTime() * engine_.time().timeScale();
    fly(*plane, *body, dt);
    touchRouteButtons();
}

void Autopilot::fly(AeroplaneController& plane, Rigidbody& body, float dt)
{
    const SceneObject& o = plane.object();
    const glm::vec3 position = o.transform().position();
    const glm::vec3 velocity = body.velocity();
    const float heading = headingOf(o.transform().forward());
    const float speed = plane.ForwardSpeed();
    const float height = heightAboveGround(o) - gearHeight_;
    const bool grounded = anyWheelGrounded(o);
    groundedSeconds_ = grounded ? groundedSeconds_ + dt : 0.0f;

    const Goal goal = findGoal();
    const glm::vec3 toAim = position - goal.aim;
    const float along = goal.found ? glm::dot(toAim, goal.direction) : -1e9f; // negative before the aim
    const glm::vec3 offLine = toAim - goal.direction * along;
    const float crossTrack = goal.found ? glm::length(glm::vec3(offLine.x, 0.0f, offLine.z)) : 1e9f;
    const float runwayHeading = headingOf(goal.direction);

    const SceneObject* ring = nextRing();
    const glm::vec3 target = steerPoint(position, o.transform().forward(), goal);
    const float headingError = wrapDegrees(headingOf(horizontal(target - position)) - heading);

    float targetHeight = kCruiseHeight;
    float targetSpeed = kCruiseSpeed;
    float maxClimb = 5.0f;
    float maxSink = 4.0f;
    bool steer = true;
    float lever = -1.0f; // unset: follow the speed loop

    float sinkAhead = 0.0f; // m/s of sink the glide path asks for at this speed
    if (goal.found && crossTrack < 3.0f * kJoinCrossTrack) {
        // On or near the centre line the glide path caps the height.
        const float slope = std::tan(kGlideDegrees / kDegrees);
        const float glide = slope * std::max(0.0f, -along);
        if (glide < targetHeight) {
            targetHeight = glide;
            sinkAhead = slope * std::max(0.0f, glm::dot(velocity, goal.direction));
        }
    }

    switch (phase_) {
    case Phase::Idle:
        phase_ = grounded ? Phase::TakeoffRoll : Phase::Climb;
        rollHeading_ = heading;
        return;
    case Phase::TakeoffRoll: {
        lever = 1.0f;
        steer = false;
        const float rudder
            = std::clamp(-kRudderPerHeadingDegree * 3.0f * wrapDegrees(heading - rollHeading_), -1.0f, 1.0f);
        const float pitchUp = speed >= kRotateSpeed ? 8.0f : 0.0f;
        setLever(lever);
        writeSticks(0.0f, pitchUp, rudder, o);
        if (!grounded && height > 4.0f) {
            phase_ = Phase::Climb;
        }
        return;
    }
    case Phase::Climb:
        targetHeight = kCruiseHeight;
        maxClimb = 6.0f;
        steer = height > 35.0f;
        if (height > kCruiseHeight - 20.0f) {
            phase_ = Phase::Cruise;
        }
        break;
    case Phase::Cruise:
        if (!ring && goal.found && crossTrack < kJoinCrossTrack
            && std::abs(wrapDegrees(runwayHeading - heading)) < 20.0f && along < 0.0f
            && targetHeight < kCruiseHeight - 5.0f) {
            phase_ = Phase::Approach;
        }
        break;
    case Phase::Approach:
        targetSpeed = kApproachSpeed;
        maxSink = 3.5f;
        if (height < kFlareHeight && along > -500.0f) {
            phase_ = Phase::Flare;
        }
        if (along > kPastGoal) {
            phase_ = Phase::Climb; // missed: round again
        }
        break;
    case Phase::Flare:
        lever = 0.0f;
        targetHeight = 0.0f;
        maxSink = std::clamp(0.4f * height + 0.6f, 0.8f, 2.5f);
        if (groundedSeconds_ > 0.5f) {
            phase_ = Phase::Rollout;
        }
        break;
    case Phase::Rollout: {
        setLever(0.0f);
        const float rudder = std::clamp(kRudderPerHeadingDegree * 3.0f * headingError, -1.0f, 1.0f);
        writeSticks(0.0f, 0.0f, rudder, o);
        return;
    }
    }

    // A ring is flown through at its own height: the glide path's sink does not apply to it, or
    // a ring on the goal's centre line would be passed well below its middle.
    if (ring && phase_ != Phase::Flare) {
        targetHeight = height + (ring->transform().position().y - position.y);
        sinkAhead = 0.0f;
    }

    // Vertical: climb rate from the height error, pitch from the climb-rate error plus a learned
    // trim (the planes fly with their nose below their path at speed).
    // In the flare the sink rate itself is the target: it eases off as the wheels near the ground.
    const float climbTarget = phase_ == Phase::Flare
        ? -maxSink
        : std::clamp(kClimbPerMetre * (targetHeight - height) - sinkAhead, -maxSink, maxClimb);
    const float climbError = climbTarget - velocity.y;
    climbIntegral_ = std::clamp(climbIntegral_ + kTrimRate * climbError * dt, -kMaxTrim, kMaxTrim);
    const float pathDegrees
        = speed > 1.0f ? std::asin(std::clamp(climbTarget / speed, -1.0f, 1.0f)) * kDegrees : 0.0f;
    const float pitchUp
        = std::clamp(pathDegrees + climbIntegral_ + kPitchPerClimb * climbError, -25.0f, 25.0f);

    // Lateral: bank towards the steering point, with a touch of rudder.
    float bank = 0.0f;
    float rudder = 0.0f;
    if (steer) {
        bank = std::clamp(kBankPerHeadingDegree * headingError, -kMaxBankDegrees, kMaxBankDegrees);
        rudder = std::clamp(kRudderPerHeadingDegree * headingError, -0.4f, 0.4f);
    }
    if (phase_ == Phase::Flare) {
        bank = std::clamp(bank, -5.0f, 5.0f);
    }

    // Speed: the throttle the speed needs, reached by moving the lever off its middle.
    if (lever < 0.0f) {
        const float speedError = targetSpeed - speed;
        throttleIntegral_ = std::clamp(throttleIntegral_ + 0.02f * speedError * dt, -0.5f, 0.5f);
        const float throttle
            = std::clamp(0.35f + kThrottlePerSpeed * speedError + throttleIntegral_, 0.0f, 1.0f);
        // Kept above the lever's brake mark: in flight the air brakes are not a way to slow down.
        lever = std::clamp(0.5f + kLeverPerThrottle * (throttle - plane.Throttle()),
            SetActive_Button::kBrakeMark + kLeverStep, 1.0f);
    }
    setLever(lever);
    writeSticks(bank, pitchUp, rudder, o);
}

Autopilot::Goal Autopilot::findGoal() const
{
    Goal goal;
    const SceneObject* zone = nullptr;
    if (const auto* trigger = engine_.world().findFirst<LevelClearTrigger>()) {
        zone = &trigger->object();
    } else {
        zone = engine_.world().findWithTag("FinalTarget");
    }
    if (!zone) {
        return goal;
    }
    goal.found = true;
    goal.direction = horizontal(zone->transform().forward());
    float halfLength = 0.0f;
    if (const auto* box = zone->getComponent<BoxCollider>()) {
        halfLength = 0.5f * box->size.z * zone->transform().lossyScale().z;
    }
    goal.aim = zone->transform().position() + goal.direction * (kAimInside - halfLength);
    return goal;
}

glm::vec3 Autopilot::steerPoint(const glm::vec3& position, const glm::vec3& forward, const Goal& goal) const
{
    if (const SceneObject* ring = nextRing()) {
        return ring->transform().position();
    }
    if (const SceneObject* rescue = pendingRescue()) {
        glm::vec3 zone = rescue->transform().position();
        zone.y = position.y;
        return zone;
    }
    if (!goal.found) {
        return position + horizontal(forward) * 1000.0f; // nowhere to go: straight on
    }
    const float along = glm::dot(position - goal.aim, goal.direction);
    if (along > kPastGoal) {
        return goal.aim - goal.direction * kGoRoundDistance;
    }
    return goal.aim + goal.direction * std::min(along + kGuidanceLookahead, kGuidanceLookahead);
}

float Autopilot::heightAboveGround(const SceneObject& plane) const
{
    const glm::vec3 position = plane.transform().position();
    auto* physics = engine_.service<PhysicsWorld>();
    if (!physics) {
        return position.y;
    }
    // The ray starts inside the plane, which a ray never hits from inside; a part of the plane
    // below its origin (the low wing of an airliner) is passed by casting again beneath it.
    glm::vec3 from = position;
    for (int part = 0; part < 4; ++part) {
        auto hit = physics->raycast(from, glm::vec3(0.0f, -1.0f, 0.0f), 5000.0f);
        if (!hit) {
            break;
        }
        if (!hit->collider || !isPartOf(hit->collider->object(), plane)) {
            return position.y - hit->point.y;
        }
        from = hit->point - glm::vec3(0.0f, 0.05f, 0.0f);
    }
    return position.y;
}

bool Autopilot::anyWheelGrounded(const SceneObject& plane)
{
    // Only a live wheel is ever on the ground (one that stops being live is lifted at once), so
    // the few live wheels of the world are asked instead of every part of the plane.
    for (const Component* c : plane.world().liveOfType(typeOf<WheelCollider>())) {
        const auto& wheel = static_cast<const WheelCollider&>(*c);
        if (wheel.isGrounded() && isPartOf(wheel.object(), plane)
            && wheel.object().getComponent<WheelCollider>() == &wheel) {
            return true;
        }
    }
    return false;
}

Scrollbar* Autopilot::shownLever() const
{
    SceneObject* leverObject = engine_.world().findWithTag("Throttle");
    auto* bar = leverObject ? leverObject->getComponent<Scrollbar>() : nullptr;
    return bar && bar->isActiveAndEnabled() ? bar : nullptr;
}

Scrollbar* Autopilot::liveLever() const
{
    Scrollbar* bar = shownLever();
    return bar && bar->interactable ? bar : nullptr;
}

const SceneObject* Autopilot::nextRing() const
{
    const auto* ring = engine_.world().findFirst<Check_Point>();
    // A short walk along the chain: a ring passed in this second has its volume off already.
    for (int hops = 0; ring && hops < 8; ++hops) {
        const auto* box = ring->object().getComponent<BoxCollider>();
        if (!box || box->enabled()) {
            return &ring->object();
        }
        const SceneObject* next = ring->NextCheckPoint.get();
        if (!next || !next->activeInHierarchy()) {
            return nullptr;
        }
        ring = next->getComponent<Check_Point>();
    }
    return nullptr;
}

const SceneObject* Autopilot::pendingRescue() const
{
    const auto* zone = engine_.world().findFirst<RescueZone>();
    if (!zone) {
        return nullptr;
    }
    const SceneObject* goal = zone->LevelClear_trig.get();
    return goal && goal->activeInHierarchy() ? nullptr : &zone->object();
}

void Autopilot::answerLandingPause()
{
    const auto* landing = engine_.world().findFirst<LandingTrottle_Trig>();
    const SceneObject* hand = landing ? landing->TouchHand.get() : nullptr;
    Scrollbar* bar = liveLever();
    if (!landing || !landing->if_landing || !bar || (hand && !hand->activeInHierarchy())) {
        return;
    }
    // Back to the lever's middle, which holds the throttle where it is (or a notch lower).
    const float value = bar->value();
    const float pulled
        = value > 0.5f ? 0.5f : std::max(value - kLeverStep, SetActive_Button::kBrakeMark + kLeverStep);
    UiSystem::scrollTo(*bar, pulled);
}

void Autopilot::touchRouteButtons()
{
    World& world = engine_.world();
    if (const auto* zone = world.findFirst<RescueZone>()) {
        if (const SceneObject* shown = zone->Btn_Rescue.get(); shown && shown->activeInHierarchy()) {
            if (auto* button = shown->getComponent<Button>()) {
                UiSystem::press(*button);
            }
        }
    }
    if (phase_ != Phase::Cruise) {
        return;
    }
    if (const auto* boost = world.findFirst<Speed_Changing>()) {
        const Image* image = boost->SpeedBtn_img.get();
        if (image && image->isActiveAndEnabled() && image->receivesTouchesSwitch) {
            if (auto* button = image->object().getComponent<Button>()) {
                UiSystem::press(*button);
            }
        }
    }
}

void Autopilot::setLever(float value)
{
    Scrollbar* bar = liveLever();
    if (!bar) {
        return;
    }
    value = std::clamp(value, 0.0f, 1.0f);
    // At the bottom the handler parks the lever just above 0 with the air brakes on.
    if (value == 0.0f && bar->value() <= SetActive_Button::kBrakeMark) {
        return;
    }
    // A player's thumb makes no moves too small to see; the ends are always reached.
    if (std::abs(value - bar->value()) < kLeverStep && value != 0.0f && value != 1.0f) {
        return;
    }
    UiSystem::scrollTo(*bar, value);
}

void Autopilot::writeSticks(float bankDegrees, float pitchUpDegrees, float rudder, const SceneObject& plane)
{
    VirtualInput* input = engine_.service<VirtualInput>();
    if (!input) {
        return;
    }
    float maxRoll = 80.0f;
    float maxPitch = 80.0f;
    if (const auto* control = plane.getComponent<AeroplaneUserControl4Axis>()) {
        maxRoll = control->maxRollAngle > 0.0f ? control->maxRollAngle : maxRoll;
        maxPitch = control->maxPitchAngle > 0.0f ? control->maxPitchAngle : maxPitch;
    }
    // "Mouse X" asks for bank (+ right), "Mouse Y" for pitch (+ nose down).
    input->setAxis("Mouse X", bankDegrees / maxRoll);
    input->setAxis("Mouse Y", -pitchUpDegrees / maxPitch);
    input->setAxis("Horizontal", rudder);
}

} // namespace fg
