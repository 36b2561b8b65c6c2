/*
 * Stands in for an advertising SDK by storing flags and a listener and logging requests. Nothing
 * here requires initialise to come before the other calls.
 */
#include "platform/device/LoggingAdsSdk.h"

#include "platform/core/Log.h"

namespace fg {

void LoggingAdsSdk::initialise(const std::string& appKey)
{
    if (initialised_) {
        return;
    }
    // Set even for an empty key, so a later call with a real key is ignored.
    initialised_ = true;
    // The key itself stays out of the log.
    Log::info(appKey.empty()
            ? std::string("Ads SDK: initialised without an application key")
            : "Ads SDK: initialised (application key of " + std::to_string(appKey.size()) + " characters)");
}

void LoggingAdsSdk::setConsent(bool granted)
{
    consent_ = granted;
    Log::info(std::string("Ads SDK: consent ") + (granted ? "granted" : "refused"));
}

void LoggingAdsSdk::setInterstitialListener(std::shared_ptr<InterstitialListener> listener)
{
    listener_ = std::move(listener);
}

void LoggingAdsSdk::showInterstitial()
{
    Log::info("Ads SDK: no interstitial to show");
    if (listener_) {
        // This second reference keeps the listener alive until its callback returns, even if the
        // callback clears listener_.
        std::shared_ptr<InterstitialListener> keep = listener_; // the listener may replace itself
        keep->onInterstitialEvent(InterstitialEvent::ShowFailed, "no advertisement is loaded");
    }
}

} // namespace fg
