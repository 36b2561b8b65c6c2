#pragma once

#include "platform/device/UrlLauncher.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace fg {

/// Opens links with the desktop's opener (xdg-open), started directly with posix_spawnp and the
/// link as one argument of its own: no shell ever sees it, so nothing in it is interpreted.
class SpawnUrlLauncher : public UrlLauncher {
public:
    static constexpr const char* kOpener = "xdg-open";

    ~SpawnUrlLauncher() override;
    /// The argument vector a launch of `url` runs: {kOpener, url}.
    static std::vector<std::string> commandFor(const std::string& url);

    bool launch(const std::string& url) override;
    /// Collects openers that have exited, so none is left as a zombie.
    void poll() override;

private:
    std::vector<pid_t> children_;
};

} // namespace fg
