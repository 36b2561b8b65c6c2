/*
 * Chooses the player's data folder from environment values in resolve, which leaves the disk
 * alone; userDataDir then creates it. Failures come back as a Result with an empty path and a
 * message.
 */
#include "platform/prefs/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace fg {

DataFolder::Result DataFolder::resolve(const char* xdgDataHome, const char* home)
{
    if (xdgDataHome && *xdgDataHome) {
        std::filesystem::path base(xdgDataHome);
        if (base.is_absolute()) {
            return { base / kFolderName, {} };
        }
    }
    if (home && *home) {
        return { std::filesystem::path(home) / ".local" / "share" / kFolderName, {} };
    }
    return { {}, "neither XDG_DATA_HOME (absolute) nor HOME is set, so there is no user data folder" };
}

DataFolder::Result DataFolder::userDataDir()
{
    Result result = resolve(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!result.ok()) {
        return result;
    }
    std::error_code ec;
    std::filesystem::create_directories(result.path, ec);
    // create_directories does not count an existing directory as an error. The second call resets
    // ec, so a false result with ec clear means something other than a directory holds the path.
    if (ec || !std::filesystem::is_directory(result.path, ec)) {
        return { {},
            "cannot create the user data folder " + result.path.string() + ": "
                + (ec ? ec.message() : std::string("a file of that name is in the way")) };
    }
    return result;
}

} // namespace fg
