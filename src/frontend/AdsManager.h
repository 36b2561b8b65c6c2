#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

#include <memory>

namespace fg {

class InterstitialListener;

/// Starts the advertising SDK once per process, with the user's consent granted, and keeps one
/// instance of itself alive across scene loads: a copy brought by a later scene removes its own
/// object. The game requests and shows no advertisements; `InterstitialCallBack` only installs a
/// listener that writes the SDK's interstitial events to the log.
class AdsManager : public Behaviour {
public:
    /// True once the SDK has been initialised in this process.
    static bool initializeSDK;
    /// The one surviving manager; null until one starts (and again once it is gone).
    static AdsManager* instance;

    ~AdsManager() override;

    void start() override;
    /// Sets the SDK's interstitial listener to the logger, created once and reused.
    void InterstitialCallBack();

    /// The logger `InterstitialCallBack` installs (null before the first call).
    static const std::shared_ptr<InterstitialListener>& interstitialLogger();

    static void reflect(TypeBuilder<AdsManager>& t);
};

inline void AdsManager::reflect(TypeBuilder<AdsManager>& t)
{
    t.name("AdsManager").base<Behaviour>();
    t.op("InterstitialCallBack", &AdsManager::InterstitialCallBack);
}

extern template const TypeInfo& TypeRegistry::add<AdsManager>();

} // namespace fg
