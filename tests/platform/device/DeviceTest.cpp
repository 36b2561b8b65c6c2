#include "platform/device/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/AddDevice.h"
#include "platform/device/KeepAcrossLoads.h"
#include "platform/device/LoggingAdsSdk.h"
#include "platform/device/LoggingUrlLauncher.h"
#include "platform/device/SpawnUrlLauncher.h"
#include "platform/input/VirtualInput.h"

#include <gtest/gtest.h>

namespace fg::test {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    // The cast is unchecked and holds only because addDevice is called with true below, which must
    // go on installing the logging launcher.
    const LoggingUrlLauncher& launcher() { return static_cast<LoggingUrlLauncher&>(device.launcher()); }

    // Declared before device, whose initialiser needs a finished engine.
    Engine engine;
    Device& device = addDevice(engine, true);
};

struct LinkCase {
    const char* url;
    bool opens;
};

class DeviceLinkTest : public DeviceTest, public ::testing::WithParamInterface<LinkCase> { };

TEST_P(DeviceLinkTest, OnlyWebAndStoreLinksAreOpened)
{
    Log::clearCaptured();
    EXPECT_EQ(device.openUrl(GetParam().url), GetParam().opens);
    if (GetParam().opens) {
        // The link must arrive unaltered and exactly once.
        EXPECT_EQ(launcher().launched(), std::vector<std::string> { GetParam().url });
    } else {
        EXPECT_TRUE(launcher().launched().empty());
        EXPECT_TRUE(Log::capturedContains("Refused to open a link"));
    }
}

INSTANTIATE_TEST_SUITE_P(Links, DeviceLinkTest,
    ::testing::Values(LinkCase { "http://example.com/game", true },
        LinkCase { "https://example.com/?a=1&b=2", true },
        LinkCase { "market://details?id=com.example.game", true },
        LinkCase { "itms-apps://itunes.example.com/app/1", true }, LinkCase { "HTTPS://EXAMPLE.COM", true },
        LinkCase { "http://x; rm -rf", true }, LinkCase { "file:///etc/passwd", false },
        LinkCase { "javascript:alert(1)", false }, LinkCase { "http://", false }, LinkCase { "", false },
        LinkCase { "https://example.com/\nrm -rf ~", false }, LinkCase { "example.com", false }));

TEST(SpawnUrlLauncherTest, LinkIsOneArgumentOfTheOpenerAndNeverGoesThroughAShell)
{
    const std::string url = "http://x; rm -rf $(HOME) `id` | cat";
    // Exactly two entries are expected, with the spaces, $( ) and backquotes of the link still in
    // the second.
    EXPECT_EQ(SpawnUrlLauncher::commandFor(url), (std::vector<std::string> { "xdg-open", url }));
}

TEST_F(DeviceTest, QualityLevelIsClampedToThePresets)
{
    EXPECT_EQ(QualityPreset::all().size(), 6u);
    device.setQualityLevel(9);
    // Six presets give levels 0 to 5, so 9 becomes 5 and -3 becomes 0.
    EXPECT_EQ(device.qualityLevel(), 5);
    device.setQualityLevel(-3);
    EXPECT_EQ(device.qualityLevel(), 0);
    device.setQualityLevel(3);
    EXPECT_STREQ(device.quality().name, QualityPreset::all()[3].name);
    // Neighbouring presets may share a value, but none may fall as the level rises.
    for (int level = 1; level < QualityPreset::kCount; ++level) { // lowest first
        const QualityPreset& lower = QualityPreset::at(level - 1);
        const QualityPreset& higher = QualityPreset::at(level);
        EXPECT_LE(lower.resolutionScale, higher.resolutionScale);
        EXPECT_LE(lower.drawDistance, higher.drawDistance);
        EXPECT_LE(lower.effectsLevel, higher.effectsLevel);
    }
}

TEST_F(DeviceTest, BackAndDigitKeysComeFromTheInputServiceForOneFrame)
{
    EXPECT_FALSE(device.backKeyDown()); // no input service yet
    auto& input = engine.addService(std::make_unique<VirtualInput>());
    input.pressKey(Key::Escape);
    input.pressKey(Key::Digit2);
    // A pressed key counts as down during the next frame run and is gone after the one that
    // follows.
    engine.runFrame(1.0f / 60.0f);
    EXPECT_TRUE(device.backKeyDown());
    EXPECT_TRUE(device.digitKeyDown(2));
    EXPECT_FALSE(device.digitKeyDown(1));
    // 12 is no digit key, and asking for it must give false.
    EXPECT_FALSE(device.digitKeyDown(12));
    engine.runFrame(1.0f / 60.0f);
    EXPECT_FALSE(device.backKeyDown());
}

TEST_F(DeviceTest, QuitAsksTheMainLoopToEnd)
{
    device.quit();
    // Quitting only sets a request on the engine; the call returns and the main loop has to look
    // at it.
    EXPECT_TRUE(engine.quitRequested());
}

class RecordingListener : public InterstitialListener {
public:
    void onInterstitialEvent(InterstitialEvent event, const std::string& error) override
    {
        // Joins event and message into one string, such as "ShowFailed:no advertisement is
        // loaded", so a test can compare both at once.
        heard.push_back(std::string(eventName(event)) + ":" + error);
    }
    std::vector<std::string> heard;
};

TEST(LoggingAdsSdkTest, KeepsOneListenerAndReportsThatNothingCanBeShown)
{
    LoggingAdsSdk ads;
    Log::clearCaptured();
    ads.initialise("key-from-settings");
    ads.initialise("another");
    ads.setConsent(true);
    EXPECT_TRUE(ads.initialised());
    EXPECT_TRUE(ads.consent());
    // The key handed to initialise() must not turn up in the log.
    EXPECT_FALSE(Log::capturedContains("key-from-settings"));
    auto first = std::make_shared<RecordingListener>();
    auto second = std::make_shared<RecordingListener>();
    ads.setInterstitialListener(first);
    // Replaces the first listener instead of joining it, so only the second hears the failure
    // below.
    ads.setInterstitialListener(second);
    EXPECT_EQ(ads.interstitialListener(), second);
    EXPECT_FALSE(ads.isInterstitialReady());
    ads.showInterstitial();
    EXPECT_TRUE(first->heard.empty());
    // The failure is reported before showInterstitial() returns; no frame or callback loop runs in
    // this test.
    EXPECT_EQ(second->heard, std::vector<std::string> { "ShowFailed:no advertisement is loaded" });
}

TEST(KeepAcrossLoadsTest, ObjectAndItsRootSurviveASceneChange)
{
    Engine engine;
    SceneObject& root = engine.world().createObject("Ads");
    SceneObject& child = engine.world().createObject("Manager", &root);
    engine.world().createObject("Level");
    child.addComponent<KeepAcrossLoads>();
    // Marking the child marks its root as well, since the child could not survive the loss of its
    // parent. This happens as the component is added, before any frame runs.
    EXPECT_TRUE(root.keptAcrossLoads());
    engine.world().clearScene();
    // Compares addresses: the child must be the same object, not a new copy.
    EXPECT_EQ(engine.world().find("/Ads/Manager"), &child);
    EXPECT_EQ(engine.world().find("/Level"), nullptr);
}

} // namespace
} // namespace fg::test
