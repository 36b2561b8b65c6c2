/*
 * Records each link and reports success, so callers proceed as if it had opened.
 */
#include "platform/device/LoggingUrlLauncher.h"

#include "platform/core/Log.h"

namespace fg {

bool LoggingUrlLauncher::launch(const std::string& url)
{
    Log::info("Open link: " + url);
    launched_.push_back(url);
    return true;
}

} // namespace fg
