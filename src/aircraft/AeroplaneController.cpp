/*
 * Turns stick, throttle and air brake input into forces and torques on the plane's body, and the
 * resulting speed and height into read-outs. Start finds the display objects by tag and records
 * the body's own drag. Each call to Move then runs a fixed chain in which later steps read members
 * that earlier ones wrote: roll and pitch angles feed self-levelling, forward speed feeds drag,
 * lift and steering, and the alignment factor scales both lift and torque. Boost and freeze work
 * through callbacks scheduled by name on the engine, and the boost changes only the maximum power
 * that the next throttle step reads.
 */
#include "aircraft/AeroplaneController.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace fg {
namespace {

float clamp01(float x)
{
    return std::clamp(x, 0.0f, 1.0f);
}

float inverseLerp(float a, float b, float x)
{
    // The ends may run downwards, as the lift fade needs: from 300 to 0, a value of 75 gives (75 -
    // 300) / (0 - 300) = 0.75.
    return a == b ? 0.0f : clamp01((x - a) / (b - a));
}

// Vectors this short count as having no direction.
glm::vec3 normalizedOrZero(const glm::vec3& v)
{
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

// Truncation towards zero that saturates instead of overflowing (and reads NaN as 0), so that a
// runaway body gives a wrong number on the dial rather than undefined behaviour.
int truncateToInt(double x)
{
    // Only NaN differs from itself. The clamp below would pass it through to the cast.
    if (!(x == x)) {
        return 0;
    }
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    return static_cast<int>(std::clamp(std::trunc(x), kMin, kMax));
}

// The rotation whose forward axis is `forward` and whose up axis is as close to `up` as possible;
// when the two are parallel the up axis comes from `fallbackRight` instead. Nothing for a zero
// `forward`.
bool lookRotation(
    const glm::vec3& forward, const glm::vec3& up, const glm::vec3& fallbackRight, glm::quat& out)
{
    const glm::vec3 f = normalizedOrZero(forward);
    if (f == glm::vec3(0.0f)) {
        return false;
    }
    // Up cross forward gives the right axis, so forward cross right below gives an up axis square
    // to both.
    glm::vec3 r = normalizedOrZero(glm::cross(up, f));
    if (r == glm::vec3(0.0f)) {
        // Taking out the part along the forward axis leaves a right axis perpendicular to it.
        r = normalizedOrZero(fallbackRight - f * glm::dot(fallbackRight, f));
        if (r == glm::vec3(0.0f)) {
            return false;
        }
    }
    const glm::vec3 u = glm::cross(f, r);
    out = glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
    return true;
}

void setNumber(Text& text, int value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the returned pointer marks the end of the digits.
    text.text.assign(buffer, result.ptr);
}

// Every wheel on an active object at or below `t`.
void setWheelTorque(Transform& t, float torque)
{
    SceneObject& o = t.object();
    if (!o.activeInHierarchy()) {
        return;
    }
    for (const auto& c : o.components()) {
        if (c->type().isA(typeOf<WheelCollider>())) {
            static_cast<WheelCollider&>(*c).motorTorque = torque;
        }
    }
    for (Transform* child : t.children()) {
        setWheelTorque(*child, torque);
    }
}

} // namespace

void AeroplaneController::start()
{
    World& w = world();
    Plane_SpeedTxt = w.findWithTag("SpeedText");
    Plane_MaxAltitudeTxt = w.findWithTag("MaxAltitude");
    Speedometer = w.findWithTag("SpeedometerNeedle");
    Altitude_Txt = w.findWithTag("Altitude");
    // Without a physics service the mask stays 0, and measureAltitude then reports the world
    // height.
    if (PhysicsWorld* physics = engine().service<PhysicsWorld>()) {
        waterMask_ = physics->layerMask({ "Water" });
    }
    if (Rigidbody* rb = object().getComponent<Rigidbody>()) {
        takeBody(*rb);
    }
    for (Transform* child : transform().children()) {
        setWheelTorque(*child, kWheelMotorTorque);
    }
}

void AeroplaneController::takeBody(Rigidbody& rb)
{
    m_Rigidbody = &rb;
    // Must be read before updateDrag first writes to the body: each step computes drag afresh from
    // these two values, so recording an already altered drag would build the increase in.
    m_OriginalDrag = rb.drag;
    m_OriginalAngularDrag = rb.angularDrag;
}

// A plane whose start-up has not run (its component was off when the scene began) takes its body
// at the first step, so that the flight input can still fly it.
Rigidbody* AeroplaneController::body()
{
    Rigidbody* rb = m_Rigidbody.get();
    // Once start has run, a missing body is not searched for again, and Move skips the steps that
    // need one.
    if (!rb && !hasStarted()) {
        if ((rb = object().getComponent<Rigidbody>())) {
            takeBody(*rb);
            if (PhysicsWorld* physics = engine().service<PhysicsWorld>()) {
                waterMask_ = physics->layerMask({ "Water" });
            }
        }
    }
    return rb;
}

void AeroplaneController::Move(
    float rollInput, float pitchInput, float yawInput, float throttleInput, bool airBrakes)
{
    // 1. Inputs.
    rollInput_ = std::clamp(rollInput, -1.0f, 1.0f);
    pitchInput_ = std::clamp(pitchInput, -1.0f, 1.0f);
    yawInput_ = std::clamp(yawInput, -1.0f, 1.0f);
    throttleInput_ = std::clamp(throttleInput, -1.0f, 1.0f);
    airBrakes_ = airBrakes;

    Rigidbody* rb = body();
    // Attitude, forward speed and alignment all use the rotation from before this step's turn.
    const glm::quat q = transform().rotation();
    measureAttitude(q); // 2.
    autoLevel(); // 3.
    if (rb) {
        measureForwardSpeed(*rb, q); // 4.
    }
    updateThrottle(); // 5.
    if (rb) {
        updateDrag(*rb); // 6.
        alignWithNose(*rb, q); // 7.
        // Read again because alignWithNose may just have turned the body; the forces must follow
        // the new axes.
        const glm::quat turned = rb->rotation();
        const glm::vec3 nose = turned * glm::vec3(0.0f, 0.0f, 1.0f);
        const glm::vec3 right = turned * glm::vec3(1.0f, 0.0f, 0.0f);
        const glm::vec3 up = turned * glm::vec3(0.0f, 1.0f, 0.0f);
        applyThrustAndLift(*rb, nose, right); // 8.
        applyTorque(*rb, nose, right, up); // 9.
    }
    measureAltitude(); // 10.
}

Text* AeroplaneController::hudText(const ObjectRef& ref, HudText& cache)
{
    // The text component is looked up again only when the read-out object changes.
    SceneObject* o = ref.get();
    // A missing Text is remembered too, so the lookup does not repeat every step for an object
    // without one.
    if (o != cache.object.get()) {
        cache.object = o;
        cache.text = o ? o->getComponent<Text>() : nullptr;
    }
    return cache.text.get();
}

void AeroplaneController::measureAttitude(const glm::quat& q)
{
    glm::vec3 f = q * glm::vec3(0.0f, 0.0f, 1.0f);
    f.y = 0.0f;
    // Nose straight up or down (within rounding) leaves the angles as they were.
    f = normalizedOrZero(f);
    if (f != glm::vec3(0.0f)) {
        const glm::quat toLocal = glm::conjugate(q);
        // The level heading seen in the plane's own axes. With the nose 30 degrees down it lies
        // above the nose, at y 0.5 and z 0.87, which gives a pitch of +0.52 radians.
        const glm::vec3 a = toLocal * f;
        pitchAngle_ = std::atan2(a.y, a.z);
        const glm::vec3 r = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), f);
        const glm::vec3 b = toLocal * r;
        rollAngle_ = std::atan2(b.y, b.x);
    }
}

void AeroplaneController::autoLevel()
{
    m_BankedTurnAmount = std::sin(rollAngle_);
    // Exactly idle inputs only: any touch of the stick takes over.
    if (rollInput_ == 0.0f) {
        // Replaces the idle input after the clamp in Move, so a large levelling factor can take it
        // beyond -1..1.
        rollInput_ = -rollAngle_ * m_AutoRollLevel;
    }
    if (pitchInput_ == 0.0f) {
        // The second term is never positive, so it pulls the nose up whichever way the plane
        // banks: at 30 degrees the sine squared is 0.25, and a factor of 0.5 adds -0.125.
        pitchInput_ = -pitchAngle_ * m_AutoPitchLevel
            - std::abs(m_BankedTurnAmount * m_BankedTurnAmount * m_AutoTurnPitch);
    }
}

void AeroplaneController::measureForwardSpeed(const Rigidbody& rb, const glm::quat& q)
{
    const glm::vec3 local = glm::conjugate(q) * (rb.velocity() * ChangeSpeed);
    // Flying backwards counts as zero, which also removes lift and steering torque.
    forwardSpeed_ = std::max(0.0f, local.z);
    Plane_Speed = truncateToInt(2.0 * static_cast<double>(forwardSpeed_));
    if (Text* text = hudText(Plane_SpeedTxt, speedText_)) {
        setNumber(*text, Plane_Speed);
    }
    if (SceneObject* needle = Speedometer.get()) {
        const int s = std::clamp(Plane_Speed, 0, kNeedleStop);
        needle->transform().setEulerAngles(glm::vec3(0.0f, 0.0f, -static_cast<float>(s)));
    }
}

void AeroplaneController::updateThrottle()
{
    if (m_Immobilized) {
        // Overrides the pilot's input. At a change speed of 0.3 the throttle falls by 0.15 a
        // second, so full throttle takes almost 7 seconds to close.
        throttleInput_ = kImmobilisedThrottleInput;
        engine().schedule(*this, "Delay", kFreezeDelay);
    }
    const float dt = engine().time().fixedDeltaTime();
    throttle_ = clamp01(throttle_ + throttleInput_ * dt * m_ThrottleChangeSpeed);
    enginePower_ = throttle_ * m_MaxEnginePower;
}

void AeroplaneController::updateDrag(Rigidbody& rb)
{
    // Uses the whole body speed, sideways motion included. At 50 m/s and a factor of 0.001 it adds
    // 0.05, before the air brakes multiply the sum.
    const float extra = glm::length(rb.velocity()) * m_DragIncreaseFactor;
    const float drag = m_OriginalDrag + extra;
    rb.drag = airBrakes_ ? drag * m_AirBrakesEffect : drag;
    rb.angularDrag = m_OriginalAngularDrag * forwardSpeed_;
}

void AeroplaneController::alignWithNose(Rigidbody& rb, const glm::quat& q0)
{
    const glm::vec3 v = rb.velocity();
    const float speed = glm::length(v);
    // Avoids dividing by zero below, and catches a NaN speed as well.
    if (!(speed > 0.0f)) {
        return;
    }
    const float dt = engine().time().fixedDeltaTime();
    const glm::vec3 nose = q0 * glm::vec3(0.0f, 0.0f, 1.0f);
    const float along = glm::dot(nose, v / speed);
    // Squaring makes the factor fall quickly with slip: 60 degrees off the nose gives 0.5 squared,
    // or 0.25. Backward motion also squares to a positive value, but the zero forward speed then
    // cancels its effect.
    m_AeroFactor = along * along;
    const float t = clamp01(m_AeroFactor * forwardSpeed_ * m_AerodynamicEffect * dt);
    const glm::vec3 turned = v + (nose * forwardSpeed_ - v) * t;
    rb.setVelocity(turned);

    const glm::quat q = rb.rotation();
    glm::quat target;
    // With no usable direction of travel the rotation stays as it is.
    if (lookRotation(turned, q * glm::vec3(0.0f, 1.0f, 0.0f), q * glm::vec3(1.0f, 0.0f, 0.0f), target)) {
        rb.setRotation(glm::slerp(q, target, clamp01(m_AerodynamicEffect * dt)));
    }
}

void AeroplaneController::applyThrustAndLift(Rigidbody& rb, const glm::vec3& nose, const glm::vec3& right)
{
    const glm::vec3 liftDirection = normalizedOrZero(glm::cross(rb.velocity(), right));
    // Lift grows with speed squared while the fade shrinks it: at 60 m/s, lift 0.002, zero-lift
    // speed 300 and full alignment it is 7.2 × 0.8 = 5.76.
    const float liftPower = forwardSpeed_ * forwardSpeed_ * m_Lift
        * inverseLerp(m_ZeroLiftSpeed, 0.0f, forwardSpeed_) * m_AeroFactor;
    rb.addForce(enginePower_ * nose + liftPower * liftDirection);
}

void AeroplaneController::applyTorque(
    Rigidbody& rb, const glm::vec3& nose, const glm::vec3& right, const glm::vec3& up)
{
    const glm::vec3 torque = pitchInput_ * m_PitchEffect * right + yawInput_ * m_YawEffect * up
        - rollInput_ * m_RollEffect * nose + m_BankedTurnAmount * m_BankedTurnEffect * up;
    // Scaling by forward speed leaves the controls without effect at standstill.
    rb.addTorque(torque * forwardSpeed_ * m_AeroFactor);
}

void AeroplaneController::measureAltitude()
{
    const glm::vec3 position = transform().position();
    altitude_ = position.y;
    if (PhysicsWorld* physics = engine().service<PhysicsWorld>(); physics && waterMask_ != 0) {
        const glm::vec3 origin = position - glm::vec3(0.0f, kProbeDrop, 0.0f);
        if (auto hit = physics->raycast(
                origin, glm::vec3(0.0f, -1.0f, 0.0f), std::numeric_limits<float>::infinity(), waterMask_)) {
            // Adds back the drop of the probe's start, so a hit 25 m below it reads as 35 m. A
            // miss keeps the world height.
            altitude_ = hit->distance + kProbeDrop;
        }
    }
    const int whole = truncateToInt(static_cast<double>(altitude_));
    // Whole metres are taken before tripling, so the read-out moves in threes: 12.9 m shows 36.
    // The shadow limit of 20 therefore means up to 6 whole metres.
    Altitude_int = truncateToInt(3.0 * static_cast<double>(whole));
    if (Text* text = hudText(Altitude_Txt, altitudeText_)) {
        setNumber(*text, Altitude_int);
    }
    if (Text* warning = hudText(Plane_MaxAltitudeTxt, warningText_)) {
        warning->setEnabled(Altitude_int >= kMaxAltitudeReadout);
    }
    if (SceneObject* shadow = PlaneShadow.get()) {
        shadow->setActive(Altitude_int <= kShadowReadout);
    }
}

void AeroplaneController::Change_Speed()
{
    const bool wasBoosting = ischange;
    ischange = !ischange;
    if (wasBoosting) {
        // Ending early restores the fixed normal power, not the value the plane had before the
        // boost.
        m_MaxEnginePower = kNormalEnginePower;
    } else if (BigAirplane) {
        // The first category set wins, in the order big, cargo, small. With none set the power
        // stays unchanged, though the plane still counts as boosting.
        m_MaxEnginePower = kBoostPowerBig;
    } else if (Cargo) {
        m_MaxEnginePower = kBoostPowerCargo;
    } else if (SmallAirplane) {
        m_MaxEnginePower = kBoostPowerSmall;
    }
    engine().schedule(*this, "BoostDelay", kBoostSeconds);
}

void AeroplaneController::BoostDelay()
{
    m_MaxEnginePower = kNormalEnginePower;
    ischange = false;
}

void AeroplaneController::Delay()
{
    if (Rigidbody* rb = m_Rigidbody.get()) {
        rb->setFreezeMask(Rigidbody::kFreezeAll);
    }
}

} // namespace fg
