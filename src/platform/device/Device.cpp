/*
 * Implements the device service on top of the engine and two replaceable helpers, a link launcher
 * and an advertising SDK. Neither helper pointer is ever null: the constructor fills in defaults
 * and the setters ignore null, so the other methods use them unchecked. Links pass the scheme and
 * character checks before launch, and the launcher is polled at the end of each frame.
 */
#include "platform/device/Device.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/LoggingAdsSdk.h"
#include "platform/device/SpawnUrlLauncher.h"
#include "platform/input/VirtualInput.h"

#include <cctype>

namespace fg {

Device::Device(Engine& engine, std::unique_ptr<UrlLauncher> launcher, std::unique_ptr<AdsSdk> ads)
    : engine_(engine)
    , launcher_(launcher ? std::move(launcher) : std::make_unique<SpawnUrlLauncher>())
    , ads_(ads ? std::move(ads) : std::make_unique<LoggingAdsSdk>())
{
}

bool Device::backKeyDown() const
{
    const VirtualInput* input = engine_.service<VirtualInput>();
    return input && input->keyDown(Key::Escape);
}

bool Device::digitKeyDown(int digit) const
{
    // The input service is looked up on each call, so it may be added after this one.
    const VirtualInput* input = engine_.service<VirtualInput>();
    return input && digit >= 0 && digit <= 9 && input->keyDown(digitKey(digit));
}

void Device::quit()
{
    engine_.quit();
}

bool Device::isOpenableUrl(std::string_view url)
{
    static constexpr std::string_view kSchemes[] = { "http", "https", "market", "itms-apps", "itms-appss" };
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon + 3 >= url.size()) {
        return false;
    }
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        // Schemes compare without regard to case, so "HTTPS" matches; the cast is needed because
        // tolower is undefined for negative values.
        scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    bool known = false;
    for (std::string_view s : kSchemes) {
        known = known || s == scheme;
    }
    if (!known) {
        return false;
    }
    // Line breaks and other control characters have no place in a link.
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            return false;
        }
    }
    return true;
}

bool Device::openUrl(const std::string& url)
{
    if (!isOpenableUrl(url)) {
        Log::warning("Refused to open a link that is not http, https or an app store: \"" + url + "\"");
        return false;
    }
    return launcher_->launch(url);
}

// Null leaves the current launcher in place.
void Device::setLauncher(std::unique_ptr<UrlLauncher> launcher)
{
    if (launcher) {
        launcher_ = std::move(launcher);
    }
}

void Device::setAds(std::unique_ptr<AdsSdk> ads)
{
    if (ads) {
        ads_ = std::move(ads);
    }
}

void Device::endFrame()
{
    launcher_->poll();
}

} // namespace fg
