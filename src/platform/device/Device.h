#pragma once

#include "platform/core/EngineService.h"
#include "platform/device/AdsSdk.h"
#include "platform/device/QualityPreset.h"
#include "platform/device/UrlLauncher.h"

#include <memory>
#include <string>
#include <string_view>

namespace fg {

class Engine;

/// What the game asks of the device it runs on: the graphics quality preset, the back key and the
/// digit keys, quitting, opening links, and the advertising SDK.
///
/// Keys come from the engine's VirtualInput (the window layer feeds it); with no input service
/// they read false. Links are checked here (`isOpenableUrl`) and only then handed to the launcher.
class Device : public EngineService {
public:
    static constexpr int kDefaultQualityLevel = 3;

    /// `launcher` and `ads` default to the real opener (SpawnUrlLauncher) and LoggingAdsSdk.
    explicit Device(Engine& engine, std::unique_ptr<UrlLauncher> launcher = nullptr,
        std::unique_ptr<AdsSdk> ads = nullptr);

    /// Graphics quality preset, 0 (lowest) to 5; other values are clamped.
    int qualityLevel() const { return qualityLevel_; }
    void setQualityLevel(int level) { qualityLevel_ = QualityPreset::clampLevel(level); }
    const QualityPreset& quality() const { return QualityPreset::at(qualityLevel_); }

    /// The back key (Escape) went down this frame.
    bool backKeyDown() const;
    /// The digit key 0-9 went down this frame (false for other numbers).
    bool digitKeyDown(int digit) const;

    /// Ends the application after this frame.
    void quit();

    /// Opens an http, https or app-store link (market://, itms-apps://, itms-appss://) in the
    /// system's browser or store. Anything else is refused with a logged warning; false then or
    /// when the launcher could not start.
    bool openUrl(const std::string& url);
    static bool isOpenableUrl(std::string_view url);
    UrlLauncher& launcher() { return *launcher_; }
    void setLauncher(std::unique_ptr<UrlLauncher> launcher);

    AdsSdk& ads() { return *ads_; }
    void setAds(std::unique_ptr<AdsSdk> ads);
    /// The advertising SDK's application key, a setting of the app (empty unless given).
    const std::string& adsAppKey() const { return adsAppKey_; }
    void setAdsAppKey(std::string key) { adsAppKey_ = std::move(key); }

    void endFrame() override;

private:
    Engine& engine_;
    std::unique_ptr<UrlLauncher> launcher_;
    std::unique_ptr<AdsSdk> ads_;
    std::string adsAppKey_;
    int qualityLevel_ = kDefaultQualityLevel;
};

} // namespace fg
