/*
 * Runs the ads manager in a small fixture scene and checks its start, its survival across scene
 * loads and its interstitial logging. A test calls load() first, which loads the scene and steps
 * two frames, and then reads the outcome from the static members of AdsManager, from the Device
 * service and from the captured log. The flag and the log are static, so they outlive the engine
 * of one test, and SetUp resets them for the next.
 */
#include "frontend/AdsManager.h"

#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/InterstitialListener.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

// The SDK flag and the surviving instance are per process; each test starts a fresh "process".
class AdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllTypes(TypeRegistry::global());
        AdsManager::initializeSDK = false;
        installServices(engine, true);
        engine.scenes().mapIndex(0, FG_TEST_DATA "/fixtures/frontend/Ads.json");
        // Cleared last, so that lines logged while types and services are set up cannot count in a
        // test.
        Log::clearCaptured();
    }

    void load()
    {
        ASSERT_FALSE(engine.scenes().loadIndexNow(0).has_value());
        engine.runFrame(1.0f / 60.0f);
        engine.runFrame(1.0f / 60.0f);
    }

    int initialiseLines() const
    {
        // Matches are counted, not just looked for, because a second initialisation would show as
        // a second line.
        int n = 0;
        for (const std::string& line : Log::captured()) {
            n += line.find("Ads SDK: initialised") != std::string::npos ? 1 : 0;
        }
        return n;
    }

    Engine engine;
};

TEST_F(AdsManagerTest, FirstStartInitialisesTheSdkWithConsent)
{
    load();
    Device* device = engine.service<Device>();
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(AdsManager::initializeSDK);
    EXPECT_TRUE(device->ads().initialised());
    EXPECT_TRUE(device->ads().consent());
    ASSERT_NE(AdsManager::instance, nullptr);
    EXPECT_TRUE(AdsManager::instance->object().keptAcrossLoads());
}

TEST_F(AdsManagerTest, ReloadingKeepsOneManagerAndInitialisesOnce)
{
    load();
    AdsManager* first = AdsManager::instance;
    load();
    load();
    EXPECT_EQ(initialiseLines(), 1);
    EXPECT_EQ(engine.world().findAll(typeOf<AdsManager>()).size(), 1u);
    // The same pointer after two more loads shows that the first manager survived, not that a new
    // one took its place.
    EXPECT_EQ(AdsManager::instance, first);
    // The scene's other objects are the new load's; only the manager came along.
    EXPECT_NE(engine.world().find("/Other"), nullptr);
}

TEST_F(AdsManagerTest, InterstitialCallBackSetsOneCachedLoggerThatLogsEachEvent)
{
    load();
    Device& device = *engine.service<Device>();
    AdsManager::instance->InterstitialCallBack();
    const std::shared_ptr<InterstitialListener> listener = device.ads().interstitialListener();
    ASSERT_NE(listener, nullptr);
    AdsManager::instance->InterstitialCallBack();
    EXPECT_EQ(device.ads().interstitialListener(), listener);
    EXPECT_EQ(AdsManager::interstitialLogger(), listener);

    // Drops the lines of the load and the set-up, so the checks below see the two events alone.
    Log::clearCaptured();
    listener->onInterstitialEvent(InterstitialEvent::ShowFailed, "no fill");
    listener->onInterstitialEvent(InterstitialEvent::Closed, "");
    // The line break in the message is written escaped, so the line stays one line.
    EXPECT_TRUE(Log::capturedContains("InterstitialAdDelegate:ShowFailed\\nno fill"));
    EXPECT_TRUE(Log::capturedContains("Interstital ad has been show failed, the error message:no fill"));
    EXPECT_TRUE(Log::capturedContains("Interstital ad has been closed."));
    EXPECT_FALSE(Log::capturedContains("Interstital ad has been clicked."));
}

} // namespace
} // namespace fg
