/*
 * Starts the advertising SDK through the Device service and settles which AdsManager survives when
 * scenes bring several. start() does both, in that order, using static state that outlives any
 * single manager. The interstitial logger is shared in the same way: InterstitialCallBack()
 * creates it on first use and interstitialLogger() reads the same pointer.
 */
#include "frontend/AdsManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/InterstitialListener.h"
#include "platform/scene/World.h"

#include <string>

namespace fg {
namespace {

/// Writes each interstitial event to the log, nothing else.
class InterstitialLogger : public InterstitialListener {
public:
    void onInterstitialEvent(InterstitialEvent event, const std::string& error) override
    {
        Log::debug(std::string("InterstitialAdDelegate:") + eventName(event) + "\n" + error);
        switch (event) {
        case InterstitialEvent::Closed:
            Log::debug("Interstital ad has been closed.");
            break;
        case InterstitialEvent::Clicked:
            Log::debug("Interstital ad has been clicked.");
            break;
        case InterstitialEvent::Shown:
            Log::debug("Interstital ad has been shown successful.");
            break;
        case InterstitialEvent::ShowFailed:
            Log::debug("Interstital ad has been show failed, the error message:" + error);
            break;
        }
    }
};

// Returned by reference so that the caller can fill the one shared pointer in place.
std::shared_ptr<InterstitialListener>& cachedLogger()
{
    static std::shared_ptr<InterstitialListener> logger;
    return logger;
}

} // namespace

bool AdsManager::initializeSDK = false;
AdsManager* AdsManager::instance = nullptr;

AdsManager::~AdsManager()
{
    // A duplicate that removes itself must not clear the pointer to the manager that stays.
    if (instance == this) {
        instance = nullptr;
    }
}

void AdsManager::start()
{
    Device* device = engine().service<Device>();
    // This comes before the duplicate check, so even a copy about to be removed can start the SDK.
    // Without a device the flag stays false and a later start() tries again.
    if (!initializeSDK && device) {
        device->ads().initialise(device->adsAppKey());
        device->ads().setConsent(true);
        initializeSDK = true;
    }
    // A manager already being destroyed does not count as the survivor; this one takes its place.
    if (instance && instance != this && !instance->isDestroying()) {
        world().destroy(object());
        return;
    }
    instance = this;
    world().keepAcrossLoads(object());
}

void AdsManager::InterstitialCallBack()
{
    if (!cachedLogger()) {
        cachedLogger() = std::make_shared<InterstitialLogger>();
    }
    // Without a device the logger exists but is not installed.
    if (Device* device = engine().service<Device>()) {
        device->ads().setInterstitialListener(cachedLogger());
    }
}

const std::shared_ptr<InterstitialListener>& AdsManager::interstitialLogger()
{
    return cachedLogger();
}

} // namespace fg
