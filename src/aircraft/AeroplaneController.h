#pragma once

#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/Value.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Text.h"

#include <cstdint>

namespace fg {

/// The flight model of a flyable plane: an arcade model in which lift, drag and steering are
/// products of a few tuning values with the forward speed and an alignment factor (1 when the
/// plane moves where its nose points, 0 when it slides sideways).
///
/// It has no step of its own: the flight input calls `Move` once per physics step. `Move` also
/// writes the heads-up read-outs (speed, speedometer needle, altitude, the maximum-altitude
/// warning) and shows the ground shadow only close to the ground. Angles are radians, lengths
/// metres, speeds metres per second. Besides `Move` there is a timed boost (`Change_Speed`, ended
/// by `BoostDelay`) and an immobilised mode, used after a crash, in which the throttle winds down
/// and the body is frozen in place.
class AeroplaneController : public Behaviour {
public:
    /// Maximum engine power after any boost, whatever the plane was tuned with.
    static constexpr float kNormalEnginePower = 25.0f;
    /// Boosted engine power of each category.
    static constexpr float kBoostPowerBig = 40.0f;
    static constexpr float kBoostPowerCargo = 35.0f;
    static constexpr float kBoostPowerSmall = 45.0f;
    /// Seconds a boost lasts.
    static constexpr double kBoostSeconds = 7.0;
    /// Seconds from an immobilised step to the freeze it schedules.
    static constexpr double kFreezeDelay = 0.3;
    /// Throttle input forced while immobilised (a rate, per `m_ThrottleChangeSpeed`).
    static constexpr float kImmobilisedThrottleInput = -0.5f;
    /// Motor torque the wheels get when the plane starts, N·m.
    static constexpr float kWheelMotorTorque = 0.15f;
    /// The speedometer needle stops at this many degrees (the speed read-out's units).
    static constexpr int kNeedleStop = 263;
    /// The maximum-altitude warning shows from this altitude read-out on.
    static constexpr int kMaxAltitudeReadout = 3000;
    /// The ground shadow hides above this altitude read-out.
    static constexpr int kShadowReadout = 20;
    /// The altitude probe starts this far below the plane, metres.
    static constexpr float kProbeDrop = 10.0f;

    // Tuning, set per plane.
    float m_MaxEnginePower = 40.0f; ///< thrust at full throttle, N; changed by the boost
    float m_Lift = 0.002f; ///< lift coefficient, N per (m/s)²
    float m_ZeroLiftSpeed = 300.0f; ///< forward speed at and above which there is no lift, m/s
    float m_RollEffect = 1.0f; ///< roll torque per unit of roll input
    float m_PitchEffect = 1.0f; ///< pitch torque per unit of pitch input
    float m_YawEffect = 0.2f; ///< yaw torque per unit of yaw input
    float m_BankedTurnEffect = 0.5f; ///< yaw torque per unit of bank (sine of the roll angle)
    float m_AerodynamicEffect = 0.02f; ///< how fast velocity and rotation turn towards the nose
    float m_AutoTurnPitch = 0.5f; ///< nose-up pitch added while banked with the pitch input idle
    float m_AutoRollLevel = 0.2f; ///< roll self-levelling while the roll input is idle
    float m_AutoPitchLevel = 0.2f; ///< pitch self-levelling while the pitch input is idle
    float m_AirBrakesEffect = 3.0f; ///< drag multiplier while the air brakes are on
    float m_ThrottleChangeSpeed = 0.3f; ///< throttle change per second at throttle input 1
    float m_DragIncreaseFactor = 0.001f; ///< extra linear drag per m/s of speed
    float ChangeSpeed = 1.0f; ///< factor on the body velocity before the forward speed is measured
    bool BigAirplane = false; ///< passenger plane: boosts to kBoostPowerBig
    bool SmallAirplane = false; ///< small plane: boosts to kBoostPowerSmall
    bool Cargo = false; ///< cargo plane: boosts to kBoostPowerCargo
    ObjectRef PlaneShadow; ///< ground shadow, shown only close to the ground

    // Read-outs for other components, written by Move.
    int Altitude_int = 0; ///< 3 × whole metres of altitude; the number shown
    int Plane_Speed = 0; ///< 2 × forward speed, truncated; the number shown
    bool m_Immobilized = false; ///< set by the crash handling: throttle winds down, body freezes

    // Heads-up objects, found by tag when the plane starts; an empty one is skipped.
    ObjectRef Plane_SpeedTxt; ///< "SpeedText": object with a Text
    ObjectRef Plane_MaxAltitudeTxt; ///< "MaxAltitude": object with a Text
    ObjectRef Speedometer; ///< "SpeedometerNeedle": the needle, turned clockwise with speed
    ObjectRef Altitude_Txt; ///< "Altitude": object with a Text

    void start() override;

    /// One step of the flight model, once per physics step. Inputs are clamped to -1..1: roll
    /// positive to the right, pitch positive nose down, yaw positive to the right, throttle a rate
    /// (positive opens it). Runs whether or not the component is enabled.
    void Move(float rollInput, float pitchInput, float yawInput, float throttleInput, bool airBrakes);
    /// Starts a boost, or ends the one running; either way a `BoostDelay` follows in 7 s.
    void Change_Speed();
    /// Ends the boost: back to kNormalEnginePower.
    void BoostDelay();
    /// Freezes the body's position and rotation (scheduled while immobilised).
    void Delay();
    void Immobilize() { m_Immobilized = true; }
    void Reset() { m_Immobilized = false; }

    // Flight state, written only by Move.
    float Altitude() const { return altitude_; } ///< metres
    float Throttle() const { return throttle_; } ///< 0-1
    bool AirBrakes() const { return airBrakes_; }
    float ForwardSpeed() const { return forwardSpeed_; } ///< m/s along the nose, >= 0
    float EnginePower() const { return enginePower_; } ///< N
    float MaxEnginePower() const { return m_MaxEnginePower; } ///< N
    float RollAngle() const { return rollAngle_; } ///< radians, positive right wing down
    float PitchAngle() const { return pitchAngle_; } ///< radians, positive nose down
    float RollInput() const { return rollInput_; }
    float PitchInput() const { return pitchInput_; }
    float YawInput() const { return yawInput_; }
    float ThrottleInput() const { return throttleInput_; }
    float AeroFactor() const { return m_AeroFactor; } ///< 0-1
    bool isBoosting() const { return ischange; }

    static void reflect(TypeBuilder<AeroplaneController>& t);

private:
    struct HudText {
        ObjectRef object;
        ComponentRef<Text> text;
    };

    Rigidbody* body();
    void takeBody(Rigidbody& rb);
    Text* hudText(const ObjectRef& ref, HudText& cache);
    void measureAttitude(const glm::quat& rotation);
    void autoLevel();
    void measureForwardSpeed(const Rigidbody& rb, const glm::quat& rotation);
    void updateThrottle();
    void updateDrag(Rigidbody& rb);
    void alignWithNose(Rigidbody& rb, const glm::quat& rotation);
    void applyThrustAndLift(Rigidbody& rb, const glm::vec3& nose, const glm::vec3& right);
    void applyTorque(Rigidbody& rb, const glm::vec3& nose, const glm::vec3& right, const glm::vec3& up);
    void measureAltitude();

    ComponentRef<Rigidbody> m_Rigidbody;
    float m_OriginalDrag = 0.0f;
    float m_OriginalAngularDrag = 0.0f;
    float m_AeroFactor = 0.0f;
    float m_BankedTurnAmount = 0.0f;
    bool ischange = false;
    std::uint32_t waterMask_ = 0;
    HudText speedText_;
    HudText warningText_;
    HudText altitudeText_;

    float altitude_ = 0.0f;
    float throttle_ = 0.0f;
    bool airBrakes_ = false;
    float forwardSpeed_ = 0.0f;
    float enginePower_ = 0.0f;
    float rollAngle_ = 0.0f;
    float pitchAngle_ = 0.0f;
    float rollInput_ = 0.0f;
    float pitchInput_ = 0.0f;
    float yawInput_ = 0.0f;
    float throttleInput_ = 0.0f;
};

namespace detail {
/// Registers a read-only float or bool of the flight state.
template <class M>
void flightState(
    TypeBuilder<AeroplaneController>& t, const char* name, M (AeroplaneController::*getter)() const)
{
    FieldInfo f;
    f.name = name;
    f.kind = FieldCodec<M>::kind();
    f.get = [getter](const Component& c) {
        return FieldCodec<M>::toValue((static_cast<const AeroplaneController&>(c).*getter)());
    };
    f.set = [](Component&, const Value&) { return false; };
    t.info().fields.push_back(std::move(f));
}
} // namespace detail

inline void AeroplaneController::reflect(TypeBuilder<AeroplaneController>& t)
{
    t.name("AeroplaneController").base<Behaviour>();
    t.field("m_MaxEnginePower", &AeroplaneController::m_MaxEnginePower);
    t.field("m_Lift", &AeroplaneController::m_Lift);
    t.field("m_ZeroLiftSpeed", &AeroplaneController::m_ZeroLiftSpeed);
    t.field("m_RollEffect", &AeroplaneController::m_RollEffect);
    t.field("m_PitchEffect", &AeroplaneController::m_PitchEffect);
    t.field("m_YawEffect", &AeroplaneController::m_YawEffect);
    t.field("m_BankedTurnEffect", &AeroplaneController::m_BankedTurnEffect);
    t.field("m_AerodynamicEffect", &AeroplaneController::m_AerodynamicEffect);
    t.field("m_AutoTurnPitch", &AeroplaneController::m_AutoTurnPitch);
    t.field("m_AutoRollLevel", &AeroplaneController::m_AutoRollLevel);
    t.field("m_AutoPitchLevel", &AeroplaneController::m_AutoPitchLevel);
    t.field("m_AirBrakesEffect", &AeroplaneController::m_AirBrakesEffect);
    t.field("m_ThrottleChangeSpeed", &AeroplaneController::m_ThrottleChangeSpeed);
    t.field("m_DragIncreaseFactor", &AeroplaneController::m_DragIncreaseFactor);
    t.field("ChangeSpeed", &AeroplaneController::ChangeSpeed);
    t.field("BigAirplane", &AeroplaneController::BigAirplane);
    t.field("SmallAirplane", &AeroplaneController::SmallAirplane);
    t.field("Cargo", &AeroplaneController::Cargo);
    t.field("PlaneShadow", &AeroplaneController::PlaneShadow);
    t.field("Altitude_int", &AeroplaneController::Altitude_int);
    t.field("Plane_Speed", &AeroplaneController::Plane_Speed);
    t.field("m_Immobilized", &AeroplaneController::m_Immobilized);
    t.field("Plane_SpeedTxt", &AeroplaneController::Plane_SpeedTxt);
    t.field("Plane_MaxAltitudeTxt", &AeroplaneController::Plane_MaxAltitudeTxt);
    t.field("Speedometer", &AeroplaneController::Speedometer);
    t.field("Altitude_Txt", &AeroplaneController::Altitude_Txt);
    detail::flightState(t, "Altitude", &AeroplaneController::Altitude);
    detail::flightState(t, "Throttle", &AeroplaneController::Throttle);
    detail::flightState(t, "AirBrakes", &AeroplaneController::AirBrakes);
    detail::flightState(t, "ForwardSpeed", &AeroplaneController::ForwardSpeed);
    detail::flightState(t, "EnginePower", &AeroplaneController::EnginePower);
    detail::flightState(t, "MaxEnginePower", &AeroplaneController::MaxEnginePower);
    detail::flightState(t, "RollAngle", &AeroplaneController::RollAngle);
    detail::flightState(t, "PitchAngle", &AeroplaneController::PitchAngle);
    detail::flightState(t, "RollInput", &AeroplaneController::RollInput);
    detail::flightState(t, "PitchInput", &AeroplaneController::PitchInput);
    detail::flightState(t, "YawInput", &AeroplaneController::YawInput);
    detail::flightState(t, "ThrottleInput", &AeroplaneController::ThrottleInput);
    detail::flightState(t, "ischange", &AeroplaneController::isBoosting);
    t.op("Change_Speed", &AeroplaneController::Change_Speed);
    t.op("BoostDelay", &AeroplaneController::BoostDelay);
    t.op("Delay", &AeroplaneController::Delay);
    t.op("Immobilize", &AeroplaneController::Immobilize);
    t.op("Reset", &AeroplaneController::Reset);
}

extern template const TypeInfo& TypeRegistry::add<AeroplaneController>();

} // namespace fg
