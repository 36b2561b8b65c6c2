#pragma once

#include "platform/device/InterstitialListener.h"

#include <memory>
#include <string>

namespace fg {

/// The advertising SDK as the game sees it. The application key comes from the game's settings;
/// no key is built in.
class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    /// Starts the SDK with the application's key; later calls are ignored.
    virtual void initialise(const std::string& appKey) = 0;
    virtual bool initialised() const = 0;
    /// Whether the user agreed to personalised advertising.
    virtual void setConsent(bool granted) = 0;
    virtual bool consent() const = 0;
    /// The one listener for interstitial events; a new one replaces the old (null: none).
    virtual void setInterstitialListener(std::shared_ptr<InterstitialListener> listener) = 0;
    virtual const std::shared_ptr<InterstitialListener>& interstitialListener() const = 0;
    virtual bool isInterstitialReady() const = 0;
    /// Shows an interstitial if one is ready; the listener hears how it went.
    virtual void showInterstitial() = 0;
};

} // namespace fg
