#pragma once

#include "platform/device/AdsSdk.h"

namespace fg {

/// The SDK this build links: it keeps the SDK's state and writes what it is asked to the log, and
/// never touches the network. No advertisement is ever ready, so a request to show one reports
/// ShowFailed to the listener.
class LoggingAdsSdk : public AdsSdk {
public:
    void initialise(const std::string& appKey) override;
    bool initialised() const override { return initialised_; }
    void setConsent(bool granted) override;
    bool consent() const override { return consent_; }
    void setInterstitialListener(std::shared_ptr<InterstitialListener> listener) override;
    const std::shared_ptr<InterstitialListener>& interstitialListener() const override { return listener_; }
    bool isInterstitialReady() const override { return false; }
    void showInterstitial() override;

private:
    bool initialised_ = false;
    bool consent_ = false;
    std::shared_ptr<InterstitialListener> listener_;
};

} // namespace fg
