#include "app/Autopilot.h"
#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <iostream>

namespace fg {
namespace {

// An autopilot flight of mission 1 heard from the view: the ears sit on the chase camera, which
// stays within a few tens of metres of the plane, so the engine is heard at its full volume
// (inside its 40 m full-volume distance) and the Doppler shift between two things flying
// together stays within 2 % (the still listener at the airport bent it by about 20 %).
TEST(ListenerFlight, TheListenerFliesAlongAndTheEngineStaysLoud)
{
    registerAllTypes(TypeRegistry::global());
    Engine engine;
    installServices(engine, true);
    Autopilot::install(engine).setEnabled(true);
    engine.scenes().setContentRoot(FG_CONTENT_DIR);
    ASSERT_FALSE(engine.scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json"));
    ASSERT_FALSE(engine.scenes().loadIndexNow(1));
    auto* output = dynamic_cast<NullAudioOutput*>(&engine.service<AudioSystem>()->output());
    ASSERT_NE(output, nullptr);

    float farthest = 0.0f;
    float quietest = 1.0f;
    float biggestShift = 0.0f;
    int heard = 0;
    int aboard = 0; // frames since the pilot boarded and the plane was placed
    for (int frame = 0; frame < 60 * 120 && aboard < 60 * 90; ++frame) {
        engine.runFrame(1.0f / 60.0f);
        const SceneObject* plane = engine.world().findWithTag("Plane");
        const AudioListener* ears = AudioListener::current(engine.world());
        if (!plane || !ears || ++aboard < 60 || engine.time().timeScale() <= 0.0f) {
            // The walk to the plane, the first second aboard while the views switch, and the
            // tutorial prompts, which freeze the game and mute it.
            continue;
        }
        EXPECT_EQ(&ears->object(), &Camera::current(engine.world())->object());
        farthest
            = std::max(farthest, glm::length(ears->transform().position() - plane->transform().position()));
        for (const auto& [id, voice] : output->voices()) {
            if (voice.clip == "engine" && voice.params.gain > 0.0f) {
                ++heard;
                quietest = std::min(
                    quietest, AudioOutput::heardGain(voice.params, output->listener()) / voice.params.gain);
                biggestShift = std::max(biggestShift,
                    std::abs(AudioOutput::dopplerShift(voice.params, output->listener()) - 1.0f));
            }
        }
    }
    std::cout << "listener at most " << farthest << " m from the plane; engine heard at no less than "
              << quietest << " of its own volume; Doppler shift at most " << 100.0f * biggestShift << " %\n";
    EXPECT_GT(heard, 60 * 70);
    EXPECT_LT(farthest, 40.0f);
    EXPECT_GT(quietest, 0.95f);
    EXPECT_LT(biggestShift, 0.02f);
}

} // namespace
} // namespace fg
