#pragma once

#include <string>

namespace fg {

/// Hands a link to the system (its browser or app store). Device checks the link before it gets
/// here, so a launcher only launches.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    /// Starts opening `url`; false when that could not be started.
    virtual bool launch(const std::string& url) = 0;
    /// Called once a frame: tidy up what earlier launches left behind.
    virtual void poll() { }
};

} // namespace fg
