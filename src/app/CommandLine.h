#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fg {

/// The options of the `flightgame` program, with their defaults.
struct AppOptions {
    bool help = false;
    bool headless = false;
    int scene = 0; ///< build index to start at, >= 0
    std::optional<double> seconds; ///< simulated seconds to run, >= 0; unset: until the game quits
    std::string prefs; ///< "memory", a database path, or empty for the user data folder
    std::string content; ///< content folder; empty: the one the build or install provides
    std::string scenario; ///< scenario file to run; empty: none
    std::string replay; ///< recorded flight to play back; empty: none
    bool autopilot = false;
    std::string screenshot; ///< file to write the last frame to; empty: none
    int quality = -1; ///< graphics preset 0-5 (lowest first); -1: the saved one
    bool fullscreen = false;
    int benchFrames = 0; ///< > 0: draw this many frames, print frame times and peak memory, exit
    std::string bakeNavmesh; ///< folder to bake every scene's navigation mesh into, then exit; empty: none
    bool sceneGiven = false; ///< `--scene` was on the line (its default 0 is a valid index)
    bool qualityGiven = false; ///< `--quality` was on the line
    bool prefsGiven = false; ///< `--prefs` was on the line
};

/// Reads the `flightgame` command line. Every option is a separate word (`--scene 2`); a value
/// that is missing, malformed or out of range, an unknown option or a stray word is an error
/// whose message names the option. An option given twice keeps its last value.
class CommandLine {
public:
    struct Result {
        AppOptions options;
        std::string error; ///< empty when the line was good

        bool ok() const { return error.empty(); }
    };

    /// `args` without the program name.
    static Result parse(const std::vector<std::string>& args);
    static Result parse(int argc, const char* const* argv);
    /// The first option among `options` that the others make meaningless, as a message naming
    /// both ("--seconds has no effect with --scenario ..."); empty when they go together.
    static std::string conflict(const AppOptions& options);
    /// The text `--help` prints.
    static std::string usage();
};

} // namespace fg
