/*
 * Turns collisions, and direct calls from landing zones, into a staged crash followed by a delayed
 * game over. Both kinds of crash share the sound and the stopping of the plane, but each has its
 * own flag and its own scheduled method. Those methods are found by name, so their strings have to
 * match the operations registered in reflect.
 */
#include "hazards/OnDestruction.h"

#include "aircraft/AeroplaneAudio.h"
#include "mission/GameControllerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision.h"
#include "platform/scene/World.h"

namespace fg {
void OnDestruction::start()
{
    Audio_source = world().findWithTag("AudioSource");
    // Both flags are reflected fields, so this overwrites whatever value they were given before
    // start.
    FirstTimeCollision = true;
    FirstTimeCollision_WithBuildings = true;
}

void OnDestruction::onCollisionEnter(Collision& collision)
{
    if (!collision.object) {
        return;
    }
    if (collision.object->compareTag("Water")) {
        // The flag guards only the staging, not the scheduling below. It is separate from the
        // obstacle flag, so a plane already in the water can still stage an obstacle crash.
        if (FirstTimeCollision) {
            AeroplaneAudio::setSoundDecreaseShared(true);
            Log::debug("Collided with water");
            playCrashSound();
            immobilise();
            show(Splash_water, true);
            FirstTimeCollision = false;
            if (AeroplaneController* plane = Aeroplane.get()) {
                plane->setEnabled(false);
            }
            show(WaterRipples, true);
        }
        // Every contact schedules its own game over, the first one and each bounce after it.
        engine().schedule(*this, "Delay", kWaterGameOverDelay);
    }
    if (collision.object->compareTag("Hitted") && FirstTimeCollision_WithBuildings) {
        AirPort_Accident();
    }
}

void OnDestruction::AirPort_Accident()
{
    AeroplaneAudio::setSoundDecreaseShared(true);
    show(particlesys, true);
    show(Destory_Plane, true);
    show(Player_Plane_Collider, false);
    show(Player_Plane, false);
    Log::debug("Collided with cube");
    playCrashSound();
    immobilise();
    show(fire1, true);
    show(fire2, true);
    // Cleared here rather than in the collision handler, so a crash begun by a landing zone also
    // keeps later "Hitted" contacts from staging another.
    FirstTimeCollision_WithBuildings = false;
    if (auto* sound = world().findFirst<AeroplaneAudio>()) {
        sound->setEnabled(false);
    }
    engine().schedule(*this, "Colour_Black", kCrashGameOverDelay);
}

void OnDestruction::Delay()
{
    gameOver();
}

void OnDestruction::Colour_Black()
{
    // A missing material skips only the colouring; the mission still ends.
    if (Material* material = world().material(Plane_mat)) {
        material->color = Color(0.0f, 0.0f, 0.0f, 1.0f);
    }
    gameOver();
}

void OnDestruction::playCrashSound()
{
    SceneObject* holder = Audio_source.get();
    if (AudioSource* source = holder ? holder->getComponent<AudioSource>() : nullptr) {
        source->playOneShot(Clip);
    }
}

void OnDestruction::immobilise()
{
    if (AeroplaneController* plane = Aeroplane.get()) {
        plane->Immobilize();
    }
}

void OnDestruction::gameOver()
{
    if (auto* game = world().findFirst<GameControllerScript>()) {
        game->gameOver();
    }
}

} // namespace fg
