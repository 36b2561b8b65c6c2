#pragma once

#include <filesystem>
#include <string>

namespace fg {

/// Where the game keeps the player's files: `$XDG_DATA_HOME/flightgame` when that variable holds
/// an absolute path, else `$HOME/.local/share/flightgame`. A relative `XDG_DATA_HOME` is ignored,
/// as the XDG base directory rules ask.
class DataFolder {
public:
    static constexpr const char* kFolderName = "flightgame";

    /// A resolved folder, or an empty path and a message saying why there is none.
    struct Result {
        std::filesystem::path path;
        std::string error;

        bool ok() const { return error.empty(); }
    };

    /// The folder for the current environment, created (with its parents) when missing.
    static Result userDataDir();
    /// The folder the rule above picks for the given variable values (null: unset); creates nothing.
    static Result resolve(const char* xdgDataHome, const char* home);
};

} // namespace fg
