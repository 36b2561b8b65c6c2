#pragma once

#include <string>

namespace fg {

/// What happened to a full-screen (interstitial) advertisement.
enum class InterstitialEvent { Closed, Clicked, Shown, ShowFailed };

/// The one listener an advertising SDK tells about its interstitial events.
class InterstitialListener {
public:
    virtual ~InterstitialListener() = default;
    /// `error` is empty unless the event is a failure.
    virtual void onInterstitialEvent(InterstitialEvent event, const std::string& error) = 0;

    /// The SDK's name of an event kind: "Closed", "Clicked", "Shown", "ShowFailed".
    static const char* eventName(InterstitialEvent event)
    {
        switch (event) {
        case InterstitialEvent::Closed:
            return "Closed";
        case InterstitialEvent::Clicked:
            return "Clicked";
        case InterstitialEvent::Shown:
            return "Shown";
        case InterstitialEvent::ShowFailed:
            return "ShowFailed";
        }
        return "Unknown";
    }
};

} // namespace fg
