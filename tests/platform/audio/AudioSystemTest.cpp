#include "platform/audio/AudioSystem.h"
#include "platform/audio/AddAudio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace fg::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// OpenAL Soft's own silent driver lets the device path run on machines without sound hardware
// (unless the developer picked a driver). It is read once, when the library first opens a device.
const bool kSilentOpenAlDriver = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

class AudioSystemTest : public ::testing::Test {
protected:
    AudioSource& source(const std::string& clipName, bool loop = false)
    {
        auto& s = engine.world().createObject("Speaker").addComponent<AudioSource>();
        s.playOnWake = false;
        s.clip = clipName;
        s.loop = loop;
        return s;
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine.runFrame(kFrame);
        }
    }
    const NullAudioOutput& out() const { return static_cast<const NullAudioOutput&>(audio.output()); }

    Engine engine;
    AudioSystem& audio = addAudio(engine, true);
};

TEST_F(AudioSystemTest, VolumeAndPitchAreClampedAndNanIsIgnored)
{
    AudioSource& s = source("engine");
    s.setVolume(1.5f);
    EXPECT_EQ(s.volume(), 1.0f);
    s.setVolume(-0.2f);
    EXPECT_EQ(s.volume(), 0.0f);
    s.setVolume(0.4f);
    s.setVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s.volume(), 0.4f);
    s.setPitch(7.0f);
    EXPECT_EQ(s.pitch(), AudioSource::kMaxPitch);
    s.setPitch(-1.0f);
    EXPECT_EQ(s.pitch(), 0.0f);
    // Read back through the registry, as the engine sound does each frame.
    s.setPitch(2.2f);
    EXPECT_EQ(s.type().field("pitch")->get(s), Value(2.2f));
    EXPECT_TRUE(s.type().field("volume")->set(s, Value(3.0f)));
    EXPECT_EQ(s.volume(), 1.0f);
}

struct EndCase {
    float pitch;
    int framesToEnd; // 1 s clip: ends after 60 / pitch frames
};

class ClipEndTest : public AudioSystemTest, public ::testing::WithParamInterface<EndCase> { };

TEST_P(ClipEndTest, NonLoopingClipEndsAfterItsLengthOverPitch)
{
    AudioSource& s = source("engine"); // 1 s long
    s.setPitch(GetParam().pitch);
    s.play();
    EXPECT_TRUE(s.isPlaying());
    frames(GetParam().framesToEnd - 1);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(out().voices().size(), 1u);
    frames(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(out().voices().empty());
}

INSTANTIATE_TEST_SUITE_P(Pitches, ClipEndTest,
    ::testing::Values(EndCase { 1.0f, 60 }, EndCase { 2.0f, 30 }, EndCase { 0.5f, 120 }));

TEST_F(AudioSystemTest, LoopingClipKeepsPlayingAndWraps)
{
    AudioSource& s = source("engine", true);
    s.play();
    frames(90);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5, 1e-3);
    s.loop = false; // ends at the end of the pass it is in
    frames(29);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSystemTest, OneShotsOverlapOnTheirOwnVoicesAndEndByThemselves)
{
    AudioSource& s = source("engine", true);
    s.setVolume(0.5f);
    s.play();
    s.playOneShot("click", 0.5f); // 0.04 s
    s.playOneShot("click");
    EXPECT_EQ(s.voiceCount(), 3u);
    frames(1);
    ASSERT_EQ(out().voices().size(), 3u);
    std::vector<float> gains;
    for (const auto& [id, voice] : out().voices()) {
        gains.push_back(voice.params.gain);
        EXPECT_EQ(voice.params.loop, voice.clip == "engine");
    }
    EXPECT_EQ(gains, (std::vector<float> { 0.5f, 0.25f, 0.5f }));
    frames(2);
    EXPECT_EQ(s.voiceCount(), 1u);
    EXPECT_EQ(out().voices().begin()->second.clip, "engine");
    s.stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSystemTest, StopEndsOneShotsToo)
{
    AudioSource& s = source("");
    s.playOneShot("crash");
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(out().voices().empty());
}

TEST_F(AudioSystemTest, ListenerPauseHoldsEverySoundWhereItIs)
{
    AudioSource& s = source("engine");
    s.play();
    frames(30);
    AudioListener::setPaused(engine, true);
    EXPECT_TRUE(out().voices().begin()->second.paused);
    frames(120);
    EXPECT_TRUE(s.isPlaying()); // paused sounds keep their playing state
    EXPECT_NEAR(s.time(), 0.5, 1e-3);
    AudioListener::setPaused(engine, false);
    EXPECT_FALSE(out().voices().begin()->second.paused);
    frames(29);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSystemTest, ApplicationPauseSilencesEverythingAndLeavesTheListenersPauseAlone)
{
    AudioSource& engineLoop = source("engine", true);
    engineLoop.play();
    frames(10);
    engine.setApplicationPaused(true);
    EXPECT_TRUE(out().voices().begin()->second.paused);
    EXPECT_FALSE(AudioListener::paused(engine));
    AudioSource& click = source("click");
    click.play(); // a sound started meanwhile waits too
    for (const auto& [id, voice] : out().voices()) {
        EXPECT_TRUE(voice.paused) << id;
    }
    // The game's own pause comes on while the window is away: resuming the application keeps it.
    AudioListener::setPaused(engine, true);
    engine.setApplicationPaused(false);
    for (const auto& [id, voice] : out().voices()) {
        EXPECT_TRUE(voice.paused) << id;
    }
    AudioListener::setPaused(engine, false);
    for (const auto& [id, voice] : out().voices()) {
        EXPECT_FALSE(voice.paused) << id;
    }
}

TEST_F(AudioSystemTest, SourcePauseStopsProgressUntilUnpaused)
{
    AudioSource& s = source("engine");
    s.play();
    frames(30);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    frames(60);
    EXPECT_NEAR(s.time(), 0.5, 1e-3);
    s.unPause();
    frames(30);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.voiceCount(), 0u);
}

TEST_F(AudioSystemTest, ListenerVolumeScalesAllOutputAndIsClamped)
{
    AudioListener::setVolume(engine, 0.3f);
    frames(1);
    EXPECT_FLOAT_EQ(out().listener().gain, 0.3f);
    AudioListener::setVolume(engine, 4.0f);
    EXPECT_EQ(AudioListener::volume(engine), 1.0f);
    AudioListener::setVolume(engine, -1.0f);
    EXPECT_EQ(audio.listenerVolume(), 0.0f);
}

TEST_F(AudioSystemTest, TimeScaleZeroDoesNotStopSound)
{
    engine.time().setTimeScale(0.0f);
    AudioSource& s = source("click");
    s.play();
    frames(2);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying()); // 0.04 s of real time went by
}

TEST_F(AudioSystemTest, DisabledSourceStopsAndDoesNotPlay)
{
    AudioSource& s = source("engine", true);
    s.play();
    s.playOneShot("crash");
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(out().voices().empty());
    Log::clearCaptured();
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(Log::capturedContains("disabled or its object inactive"));
}

TEST_F(AudioSystemTest, InactiveObjectStopsItsSources)
{
    AudioSource& s = source("engine", true);
    s.play();
    s.object().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(out().voices().empty());
}

TEST_F(AudioSystemTest, PlayOnWakeStartsEachTimeTheSourceIsEnabled)
{
    SceneObject& o = engine.world().createObject("Radio");
    o.setActive(false);
    auto& s = o.addComponent<AudioSource>();
    s.clip = "menu_music";
    s.loop = true;
    EXPECT_FALSE(s.isPlaying());
    o.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    s.setEnabled(false);
    s.setEnabled(true);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSystemTest, UnknownClipIsRefusedWithAWarning)
{
    AudioSource& s = source("no-such-clip");
    Log::clearCaptured();
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(Log::capturedContains("no clip called 'no-such-clip'"));
}

TEST_F(AudioSystemTest, SpatialSourceHandsItsPlaceAndDistancesToTheOutput)
{
    AudioSource& s = source("engine", true);
    s.spatial = true;
    s.minDistance = 50.0f;
    s.maxDistance = 10.0f; // below the minimum: treated as the minimum
    s.doppler = 9.0f;
    s.play();
    s.transform().setPosition({ 3.0f, 0.0f, 0.0f });
    frames(1);
    const auto& p = out().voices().begin()->second.params;
    EXPECT_TRUE(p.spatial);
    EXPECT_EQ(p.position, glm::vec3(3.0f, 0.0f, 0.0f));
    EXPECT_NEAR(p.velocity.x, 180.0f, 1e-2f); // 3 m in 1/60 s
    EXPECT_EQ(p.maxDistance, 50.0f);
    EXPECT_EQ(p.doppler, AudioSource::kMaxDoppler);
}

TEST_F(AudioSystemTest, ListenerFollowsTheListenerObject)
{
    SceneObject& cam = engine.world().createObject("Camera");
    cam.addComponent<AudioListener>();
    cam.transform().setPosition({ 0.0f, 10.0f, 0.0f });
    cam.transform().setEulerAngles({ 0.0f, 90.0f, 0.0f });
    frames(1);
    EXPECT_NEAR(glm::distance(out().listener().position, glm::vec3(0, 10, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(out().listener().forward, glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
}

// The ears' velocity (for Doppler) is their motion between frames, but not across a switch to
// other ears or a jump no flight makes, such as a camera placed anew behind a plane.
TEST_F(AudioSystemTest, ListenerVelocityIgnoresJumpsAndSwitches)
{
    SceneObject& cam = engine.world().createObject("Camera");
    cam.addComponent<AudioListener>();
    frames(1);
    cam.transform().setPosition({ 2.0f, 0.0f, 0.0f });
    frames(1);
    EXPECT_NEAR(out().listener().velocity.x, 120.0f, 1e-2f); // 2 m in 1/60 s
    cam.transform().setPosition({ 1002.0f, 0.0f, 0.0f });
    frames(1);
    EXPECT_EQ(out().listener().velocity, glm::vec3(0.0f));
    cam.setActive(false);
    SceneObject& other = engine.world().createObject("Other");
    other.addComponent<AudioListener>();
    other.transform().setPosition({ 1.0f, 0.0f, 0.0f });
    frames(1);
    EXPECT_EQ(out().listener().velocity, glm::vec3(0.0f));
}

// The null output mixes nothing, so its voices go by the clip's name and length alone.
TEST_F(AudioSystemTest, NullOutputPlaysABuiltInClipForItsLengthWithoutItsSamples)
{
    const AudioSystem::VoiceClip voice = audio.voiceClip("crash");
    ASSERT_NE(voice.clip, nullptr);
    EXPECT_EQ(voice.clip->name, "crash");
    EXPECT_TRUE(voice.clip->samples.empty());
    EXPECT_DOUBLE_EQ(voice.lengthSeconds, ClipSynth::make("crash")->lengthSeconds());
    EXPECT_EQ(audio.voiceClip("crash").clip, voice.clip); // one stand-in, not one per play

    AudioSource& s = source("crash"); // 1.5 s: 90 frames
    s.play();
    frames(89);
    EXPECT_TRUE(s.isPlaying());
    ASSERT_EQ(out().voices().size(), 1u);
    EXPECT_EQ(out().voices().begin()->second.clip, "crash");
    frames(1);
    EXPECT_FALSE(s.isPlaying());

    // Asked for by name, the clip has its samples.
    EXPECT_EQ(audio.clip("crash")->samples.size(), ClipSynth::sampleCount("crash"));
}

TEST_F(AudioSystemTest, VoicesPlayAnAddedClipThatHidesABuiltInOne)
{
    AudioClip own;
    own.name = "click";
    own.samples.assign(AudioClip::kSampleRate / 2, 100);
    ASSERT_TRUE(audio.addClip(own));
    const AudioSystem::VoiceClip voice = audio.voiceClip("click");
    EXPECT_EQ(voice.clip->samples.size(), own.samples.size());
    EXPECT_DOUBLE_EQ(voice.lengthSeconds, 0.5);
    EXPECT_EQ(audio.voiceClip("no such clip").clip, nullptr);

    // Once a voice has played a built-in clip, its name is taken, made or not.
    audio.voiceClip("star");
    own.name = "star";
    EXPECT_FALSE(audio.addClip(own));
}

TEST(AudioSystemFallbackTest, DeviceThatCannotOpenFallsBackToTheNullOutput)
{
    Engine engine;
    AudioSystem::Options options;
    options.deviceName = "no such sound device";
    AudioSystem& audio = engine.addService(std::make_unique<AudioSystem>(engine, options));
    EXPECT_STREQ(audio.outputName(), "null");
    auto& s = engine.world().createObject("Speaker").addComponent<AudioSource>();
    s.playOnWake = false;
    s.clip = "click";
    s.play();
    EXPECT_TRUE(s.isPlaying());
}

TEST(AudioSystemOpenAlTest, DeviceOutputKeepsTheSameStateAsTheNullOutput)
{
    Engine engine;
    AudioSystem& audio = engine.addService(std::make_unique<AudioSystem>(engine, AudioSystem::Options {}));
    if (std::string(audio.outputName()) != "openal") {
        GTEST_SKIP() << "OpenAL opened no device (silent driver: " << kSilentOpenAlDriver << ")";
    }
    auto& s = engine.world().createObject("Speaker").addComponent<AudioSource>();
    s.playOnWake = false;
    s.clip = "click";
    s.play();
    s.playOneShot("click");
    // A device mixes the samples, so its voices get the made clip.
    EXPECT_EQ(audio.voiceClip("click").clip->samples.size(), ClipSynth::sampleCount("click"));
    engine.runFrame(kFrame);
    engine.runFrame(kFrame);
    EXPECT_TRUE(s.isPlaying());
    engine.runFrame(kFrame);
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioWithoutServiceTest, SourceStaysQuietInABareEngine)
{
    Engine engine;
    auto& s = engine.world().createObject("Speaker").addComponent<AudioSource>();
    s.clip = "engine";
    s.play();
    EXPECT_FALSE(s.isPlaying());
    AudioListener::setVolume(engine, 0.0f);
    EXPECT_EQ(AudioListener::volume(engine), 1.0f);
}

} // namespace
} // namespace fg::test
