/*
 * Checks how a plane's engine and wind sounds are created, started, tuned and faded. The fixture
 * wakes one plane on a null audio output and keeps pointers to the two sources that waking
 * creates. The table tests call updateSound() directly and read pitch and volume back, while the
 * fade tests run whole frames. The fade flag is shared by the planes, so the fixture sets it
 * before waking and clears it afterwards. The settings test needs no engine and works on a bare
 * component.
 */
#include "aircraft/AeroplaneAudio.h"
#include "app/GameTypes.h"
#include "platform/audio/AddAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

// One plane with its sound, woken on an engine with the null audio output.
class PlaneSound : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllTypes(TypeRegistry::global());
        addAudio(engine, true);
        AeroplaneAudio::setSoundDecreaseShared(true); // waking up must clear it
        SceneObject& plane = engine.world().createObject("Plane");
        // Kept inactive while the component is added and its clips are named. The sources are
        // created on waking, so the names have to be in place before setActive(true).
        plane.setActive(false);
        audio = &plane.addComponent<AeroplaneAudio>();
        audio->m_EngineSound = "engine";
        audio->m_WindSound = "wind";
        plane.setActive(true);
        engineSource = audio->m_EngineSoundSource.get();
        windSource = audio->m_WindSoundSource.get();
        ASSERT_NE(engineSource, nullptr);
        ASSERT_NE(windSource, nullptr);
    }
    // The flag is static and outlives this fixture's engine; left on, it would carry over into the
    // next test.
    void TearDown() override { AeroplaneAudio::setSoundDecreaseShared(false); }

    Engine engine;
    AeroplaneAudio* audio = nullptr;
    // Both sources belong to the plane in the engine's world, so these pointers are good only as
    // long as the engine is.
    AudioSource* engineSource = nullptr;
    AudioSource* windSource = nullptr;
};

TEST_F(PlaneSound, WakingUpAddsTwoLoopingSpatialSourcesAndPlaysThem)
{
    EXPECT_FALSE(AeroplaneAudio::soundDecreaseShared());
    EXPECT_NE(engineSource, windSource);
    EXPECT_EQ(engineSource->clip, "engine");
    EXPECT_EQ(windSource->clip, "wind");
    EXPECT_TRUE(engineSource->loop && windSource->loop);
    EXPECT_FALSE(engineSource->playOnWake || windSource->playOnWake);
    EXPECT_FLOAT_EQ(engineSource->minDistance, 50.0f);
    EXPECT_FLOAT_EQ(engineSource->maxDistance, 1000.0f);
    EXPECT_FLOAT_EQ(windSource->minDistance, 10.0f);
    EXPECT_FLOAT_EQ(windSource->maxDistance, 100.0f);
    EXPECT_TRUE(engineSource->isPlaying());
    EXPECT_TRUE(windSource->isPlaying());
    // The first update ran before the sounds started: standing still, no flight model.
    EXPECT_FLOAT_EQ(engineSource->pitch(), 0.4f);
    EXPECT_FLOAT_EQ(windSource->volume(), 0.0f);
}

// Arguments for updateSound() and the engine pitch they should give. The rows fit 0.4 + 1.6 *
// power share + 0.002 * forward speed, with the share held to 0..1 and the result to at most 3.
// Full power at 100 gives 0.4 + 1.6 + 0.2 = 2.2; at 600 the sum is 3.2, so 3 is expected.
struct EngineCase {
    float power;
    float maxPower;
    float forwardSpeed;
    float pitch;
};

class EnginePitch : public PlaneSound, public ::testing::WithParamInterface<EngineCase> { };

TEST_P(EnginePitch, FollowsPowerShareAndForwardSpeed)
{
    const EngineCase c = GetParam();
    audio->updateSound(c.power, c.maxPower, c.forwardSpeed, 0.0f);
    EXPECT_NEAR(engineSource->pitch(), c.pitch, 1e-5f);
    EXPECT_FLOAT_EQ(engineSource->volume(), 1.0f); // throttle never makes it louder
}

INSTANTIATE_TEST_SUITE_P(Table, EnginePitch,
    ::testing::Values(EngineCase { 0.0f, 40.0f, 0.0f, 0.4f }, // idle on the ground
        EngineCase { 40.0f, 40.0f, 100.0f, 2.2f }, // full power at 100
        EngineCase { 20.0f, 40.0f, 0.0f, 1.2f }, // half power
        EngineCase { 60.0f, 40.0f, 0.0f, 2.0f }, // boosted past the maximum: the share holds at 1
        EngineCase { 10.0f, 0.0f, 50.0f, 0.5f }, // no maximum power: counts as no power
        EngineCase { 40.0f, 40.0f, 600.0f, 3.0f })); // the source's own ceiling

// The rows fit a pitch of 0.2 + 0.004 * speed and a volume of 0.005 * speed that stops at 0.5. At
// 50 that is 0.4 and 0.25; from 100 to 200 only the pitch still rises.
struct WindCase {
    float bodySpeed;
    float pitch;
    float volume;
};

class Wind : public PlaneSound, public ::testing::WithParamInterface<WindCase> { };

TEST_P(Wind, FollowsBodySpeed)
{
    const WindCase c = GetParam();
    // Engine power and forward speed stay at 0, so only the body speed can move the wind figures.
    audio->updateSound(0.0f, 40.0f, 0.0f, c.bodySpeed);
    EXPECT_NEAR(windSource->pitch(), c.pitch, 1e-5f);
    EXPECT_NEAR(windSource->volume(), c.volume, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Table, Wind,
    ::testing::Values(WindCase { 0.0f, 0.2f, 0.0f }, WindCase { 50.0f, 0.4f, 0.25f },
        WindCase { 100.0f, 0.6f, 0.5f }, WindCase { 200.0f, 1.0f, 0.5f }));

TEST_F(PlaneSound, SoundDecreaseFadesTheEngineByAHundredthAFrameAndClearingItRestoresIt)
{
    AeroplaneAudio::setSoundDecreaseShared(true);
    for (int i = 0; i < 10; ++i) {
        engine.runFrame(1.0f / 60.0f);
    }
    // Ten frames at 0.01 each take the volume from 1 to 0.9. The tolerance allows for rounding
    // that builds up over repeated subtraction.
    EXPECT_NEAR(engineSource->volume(), 0.9f, 1e-4f);
    for (int i = 0; i < 90; ++i) {
        engine.runFrame(1.0f / 60.0f);
    }
    EXPECT_NEAR(engineSource->volume(), 0.0f, 1e-4f);
    // Rounding may leave a tiny remainder after 100 frames. One more frame takes it to the floor,
    // which is why the next check can ask for exactly 0.
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(engineSource->volume(), 0.0f); // held at the floor, never negative
    AeroplaneAudio::setSoundDecreaseShared(false);
    engine.runFrame(1.0f / 60.0f);
    // The volume comes back in a single frame; there is no fade in.
    EXPECT_EQ(engineSource->volume(), 1.0f);
}

TEST_F(PlaneSound, TheFlagIsOneValueForEveryPlane)
{
    SceneObject& other = engine.world().createObject("Other");
    auto& second = other.addComponent<AeroplaneAudio>();
    EXPECT_FALSE(second.Sound_Decrease());
    // Set through one component and read through the other, then once more through reflection, so
    // the three ways of access must agree.
    audio->setSound_Decrease(true);
    EXPECT_TRUE(second.Sound_Decrease());
    const FieldInfo* field = second.type().field("Sound_Decrease");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(*field->get(second).as<bool>(), true);
}

TEST_F(PlaneSound, DisablingStopsBothAndEnablingStartsThemAgain)
{
    audio->setEnabled(false);
    EXPECT_FALSE(engineSource->isPlaying());
    EXPECT_FALSE(windSource->isPlaying());
    audio->setEnabled(true);
    EXPECT_TRUE(engineSource->isPlaying());
    EXPECT_TRUE(windSource->isPlaying());
}

TEST_F(PlaneSound, APlaneWokenWithItsSoundOffStaysQuietUntilEnabled)
{
    SceneObject& parked = engine.world().createObject("Parked");
    parked.setActive(false);
    auto& quiet = parked.addComponent<AeroplaneAudio>();
    quiet.m_EngineSound = "engine";
    // Switched off before the object wakes: the sources must still be created, but not started
    // until the component is enabled.
    quiet.setEnabled(false);
    parked.setActive(true);
    ASSERT_NE(quiet.m_EngineSoundSource.get(), nullptr);
    EXPECT_FALSE(quiet.m_EngineSoundSource->isPlaying());
    quiet.setEnabled(true);
    EXPECT_TRUE(quiet.m_EngineSoundSource->isPlaying());
}

TEST_F(PlaneSound, ACopyOfAWokenPlaneKeepsOneEngineAndOneWind)
{
    SceneObject& copy = engine.world().instantiate(audio->object());
    int sources = 0;
    for (const auto& c : copy.components()) {
        sources += c->type().isA(typeOf<AudioSource>()) ? 1 : 0;
    }
    // The original already holds the two sources made when it woke, and they are copied with it. A
    // count of 4 would mean the copy had added its own pair on top.
    EXPECT_EQ(sources, 2);
    auto* copied = copy.getComponent<AeroplaneAudio>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->m_EngineSoundSource.get(), nullptr);
    // The copied reference has to point to the copy's own source, not back to the original
    // plane's.
    EXPECT_EQ(&copied->m_EngineSoundSource->object(), &copy);
    engine.runFrame(1.0f / 60.0f); // heard from the copy's first frame
    EXPECT_TRUE(copied->m_EngineSoundSource->isPlaying());
    EXPECT_TRUE(copied->m_WindSoundSource->isPlaying());
}

TEST(AeroplaneAudioSettings, TakesKnownSettingsAndRefusesBadOnesWhole)
{
    registerAllTypes(TypeRegistry::global());
    AeroplaneAudio audio;
    EXPECT_TRUE(audio.setAdvancedSettingsJson({ { "windMasterVolume", 0.8 }, { "engineMaxDistance", 400 } }));
    EXPECT_FLOAT_EQ(audio.m_AdvancedSetttings.windMasterVolume, 0.8f);
    EXPECT_FLOAT_EQ(audio.m_AdvancedSetttings.engineMaxDistance, 400.0f);
    // A setting that the object does not name keeps its earlier value.
    EXPECT_FLOAT_EQ(audio.m_AdvancedSetttings.engineMinDistance, 50.0f);

    // Emptied so that the message looked for below can only come from the refusals in this loop.
    Log::clearCaptured();
    // One kind of mistake each: a volume above 1, a negative distance, a misspelt name, text where
    // a number belongs, and an array instead of an object.
    const nlohmann::json bad[] = { { { "windMasterVolume", 1.5 } }, { { "engineMinDistance", -1 } },
        { { "engineMinDistanc", 10 } }, { { "windMaxDistance", "far" } }, nlohmann::json::array() };
    for (const nlohmann::json& json : bad) {
        EXPECT_FALSE(audio.setAdvancedSettingsJson(json)) << json.dump();
    }
    EXPECT_TRUE(Log::capturedContains("unknown setting \"engineMinDistanc\""));
    EXPECT_FLOAT_EQ(audio.m_AdvancedSetttings.windMasterVolume, 0.8f);
    // A refused object changes nothing, not even its good entries.
    EXPECT_FALSE(audio.setAdvancedSettingsJson({ { "windMinDistance", 3 }, { "windDopplerLevel", -2 } }));
    // The distance of 3 was acceptable but came with a negative Doppler level, so the value stays
    // at 10.
    EXPECT_FLOAT_EQ(audio.m_AdvancedSetttings.windMinDistance, 10.0f);
}

} // namespace
} // namespace fg
