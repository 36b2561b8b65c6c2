#include "app/AudioCommands.h"
#include "app/ScenarioRunner.h"
#include "platform/audio/AddAudio.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fg::test {
namespace {

TEST(AudioCommandsTest, ExpectVolumeComparesTheListenerVolume)
{
    Engine engine;
    addAudio(engine, true);
    AudioListener::setVolume(engine, 0.25f);
    std::ostringstream out;
    std::ostringstream err;
    ScenarioRunner runner(engine, out, err);
    addAudioCommands(runner);
    runner.runText(
        "expect volume == 0.25\nexpect volume ~= 0.3 0.1\nexpect volume > 0.5\n", "v.scenario", ".");
    EXPECT_EQ(runner.passed(), 2);
    EXPECT_EQ(runner.failed(), 1);
    EXPECT_NE(out.str().find("v.scenario:3: expect volume > 0.5: got 0.25"), std::string::npos) << out.str();
}

TEST(AudioCommandsTest, ExpectVolumeWithoutAnAudioServiceCannotBeCarriedOut)
{
    Engine engine;
    std::ostringstream out;
    std::ostringstream err;
    ScenarioRunner runner(engine, out, err);
    addAudioCommands(runner);
    runner.runText("expect volume == 1\n", "v.scenario", ".");
    EXPECT_EQ(runner.failed(), 1);
    EXPECT_NE(out.str().find("no audio service"), std::string::npos) << out.str();
}

} // namespace
} // namespace fg::test
