#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <string>

namespace fg {

class AeroplaneController;

/// Crash handling of the player's plane. Touching water (tag "Water") stages a splash once, stops
/// the plane and ends the mission 2 s after each contact. Hitting an obstacle (tag "Hitted"), or
/// entering an airport crash zone too fast (`AirPort_Accident`), stages an explosion with fire,
/// swaps the plane for its wreck, turns the body material black and ends the mission 0.5 s later.
///
/// The mission ends through the first active GameControllerScript of the scene. The blackened
/// material belongs to the running scene, so a restart or any other scene load brings the plane
/// back in its own colours.
class OnDestruction : public Behaviour {
public:
    static constexpr double kWaterGameOverDelay = 2.0; ///< seconds from a water contact to game over
    static constexpr double kCrashGameOverDelay = 0.5; ///< seconds from an obstacle crash to game over

    std::string Plane_mat; ///< the plane's body material; black after an obstacle crash
    ObjectRef particlesys; ///< explosion effect
    ObjectRef Splash_water; ///< splash effect
    ObjectRef fire1; ///< fire effect
    ObjectRef fire2; ///< fire effect
    ObjectRef Audio_source; ///< first active object tagged "AudioSource", found at start; plays the crash
    std::string Clip; ///< crash sound, both kinds of crash
    ComponentRef<AeroplaneController> Aeroplane; ///< the plane's flight model
    bool FirstTimeCollision = true; ///< true until the first water crash is staged
    bool FirstTimeCollision_WithBuildings = true; ///< true until the first obstacle crash is staged
    ObjectRef Destory_Plane; ///< the wreck model
    ObjectRef WaterRipples; ///< ripple effect
    ObjectRef Player_Plane_Collider; ///< the plane's collision object, hidden by an obstacle crash
    ObjectRef Player_Plane; ///< the intact plane model, hidden by an obstacle crash

    void start() override;
    void onCollisionEnter(Collision& collision) override;

    /// The obstacle crash, without testing whether one was staged already: every call repeats it.
    void AirPort_Accident();
    /// Run by name after a water contact: game over.
    void Delay();
    /// Run by name after an obstacle crash: the body material goes black, then game over.
    void Colour_Black();

    static void reflect(TypeBuilder<OnDestruction>& t);

private:
    void playCrashSound();
    void immobilise();
    void gameOver();
};

} // namespace fg

#include "aircraft/AeroplaneController.h"

namespace fg {

inline void OnDestruction::reflect(TypeBuilder<OnDestruction>& t)
{
    t.name("OnDestruction").base<Behaviour>();
    t.asset("Plane_mat", &OnDestruction::Plane_mat, AssetKind::Material);
    t.field("particlesys", &OnDestruction::particlesys);
    t.field("Splash_water", &OnDestruction::Splash_water);
    t.field("fire1", &OnDestruction::fire1);
    t.field("fire2", &OnDestruction::fire2);
    t.field("Audio_source", &OnDestruction::Audio_source);
    t.asset("Clip", &OnDestruction::Clip, AssetKind::Clip);
    t.field("Aeroplane", &OnDestruction::Aeroplane);
    t.field("FirstTimeCollision", &OnDestruction::FirstTimeCollision);
    t.field("FirstTimeCollision_WithBuildings", &OnDestruction::FirstTimeCollision_WithBuildings);
    t.field("Destory_Plane", &OnDestruction::Destory_Plane);
    t.field("WaterRipples", &OnDestruction::WaterRipples);
    t.field("Player_Plane_Collider", &OnDestruction::Player_Plane_Collider);
    t.field("Player_Plane", &OnDestruction::Player_Plane);
    t.op("AirPort_Accident", &OnDestruction::AirPort_Accident);
    t.op("Delay", &OnDestruction::Delay);
    t.op("Colour_Black", &OnDestruction::Colour_Black);
}

extern template const TypeInfo& TypeRegistry::add<OnDestruction>();

} // namespace fg
