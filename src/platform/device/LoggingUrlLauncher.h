#pragma once

#include "platform/device/UrlLauncher.h"

#include <string>
#include <vector>

namespace fg {

/// For runs without a desktop (the headless runner, scenarios, tests): logs "Open link: URL" and
/// remembers the link instead of opening it.
class LoggingUrlLauncher : public UrlLauncher {
public:
    bool launch(const std::string& url) override;
    /// Every link launched, oldest first.
    const std::vector<std::string>& launched() const { return launched_; }

private:
    std::vector<std::string> launched_;
};

} // namespace fg
