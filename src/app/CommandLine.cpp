/*
 * Turns the program's argument words into an AppOptions and checks that the chosen options make
 * sense together. parse walks the words once from left to right, stores values as it goes and
 * stops at the first bad word with a message in the result's error. conflict is a separate pass
 * over the finished options, which parse does not call, so a caller has to ask for it. The two are
 * linked by the "given" flags and by empty or zero values that stand for an option not used.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace fg {
namespace {

// The whole text has to be the number: from_chars stops at the first character it cannot use, so
// for "12x" ptr falls short of end and the result is false, although out already holds 12. A
// leading space or plus sign is refused, a minus sign is read, and a value too large for int comes
// back as an error in ec.
bool parseInt(const std::string& text, int& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Works like parseInt, but from_chars also reads words such as "inf" and "nan" as doubles, hence
// the isfinite test. A NaN would otherwise slip past the caller's "seconds < 0.0" check, since
// comparing with NaN is false. Exponents are fine: "1e3" gives 1000.
bool parseSeconds(const std::string& text, double& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out);
}

} // namespace

// Starts at 1 because argv[0] is by convention the program's name; with argc 0 or 1 the list is
// empty and the options keep their defaults.
CommandLine::Result CommandLine::parse(int argc, const char* const* argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return parse(args);
}

CommandLine::Result CommandLine::parse(const std::vector<std::string>& args)
{
    Result result;
    AppOptions& o = result.options;
    // Returns a copy of the result with the error set, so "return fail(...)" ends the parse at
    // once. Options read before the bad word stay filled in, which means the error has to be
    // checked before the options are used.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Options that take a value read it here; a following option word is not a value.
        auto value = [&](std::string& out) {
            // Only a double dash marks an option word. The -1 in "--scene -1" is therefore taken
            // as the value and gets the range message below, while "--scene --headless" is
            // reported as a missing value. On false, out is left as it was.
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--")) {
                return false;
            }
            // Moving the loop's own index past the value keeps the next round from reading it as
            // an unexpected argument.
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            // Help does not end the parse: a bad word after it still yields an error.
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--autopilot") {
            o.autopilot = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--scene") {
            if (!value(text)) {
                return fail("--scene needs a build index");
            }
            // The number is written straight into the options before its range is checked, so a
            // refused -1 remains there beside the error. When an option is repeated, the later
            // value replaces the earlier one.
            if (!parseInt(text, o.scene) || o.scene < 0) {
                return fail("--scene: '" + text + "' is not a build index (a whole number, 0 or more)");
            }
            // Lets conflict tell an explicit "--scene 0" from the default scene 0.
            o.sceneGiven = true;
        } else if (arg == "--seconds") {
            double seconds = 0.0;
            if (!value(text)) {
                return fail("--seconds needs a number of seconds");
            }
            if (!parseSeconds(text, seconds) || seconds < 0.0) {
                return fail("--seconds: '" + text + "' is not a number of seconds (0 or more)");
            }
            o.seconds = seconds;
        } else if (arg == "--quality") {
            if (!value(text)) {
                return fail("--quality needs a level from 0 to 5");
            }
            if (!parseInt(text, o.quality) || o.quality < 0 || o.quality > 5) {
                return fail("--quality: '" + text + "' is not a level from 0 to 5");
            }
            o.qualityGiven = true;
        } else if (arg == "--prefs") {
            if (!value(o.prefs)) {
                return fail("--prefs needs a database file or 'memory'");
            }
            o.prefsGiven = true;
        } else if (arg == "--content") {
            if (!value(o.content)) {
                return fail("--content needs a folder");
            }
        } else if (arg == "--scenario") {
            // Since value refuses empty text, a non-empty path is proof enough that the option was
            // given, and conflict tests it that way.
            if (!value(o.scenario)) {
                return fail("--scenario needs a scenario file");
            }
        } else if (arg == "--replay") {
            if (!value(o.replay)) {
                return fail("--replay needs a replay file");
            }
        } else if (arg == "--bench-frames") {
            if (!value(text)) {
                return fail("--bench-frames needs a number of frames");
            }
            // The minimum of 1 matters to conflict too, which takes a count above 0 to mean the
            // option was given.
            if (!parseInt(text, o.benchFrames) || o.benchFrames < 1) {
                return fail("--bench-frames: '" + text + "' is not a number of frames (1 or more)");
            }
        } else if (arg == "--bake-navmesh") {
            if (!value(o.bakeNavmesh)) {
                return fail("--bake-navmesh needs a folder");
            }
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot)) {
                return fail("--screenshot needs an image file");
            }
        } else if (arg.starts_with("-")) {
            // Stray words with a leading dash, such as "-5" with no option before it, end up here
            // as unknown options.
            return fail("unknown option '" + arg + "' (see --help)");
        } else {
            return fail("unexpected argument '" + arg + "' (see --help)");
        }
    }
    return result;
}

// Returns the first clash found, or an empty string when there is none. The order of the blocks
// decides which one is reported: with a scenario, a replay and a scene all given, the scenario
// block answers first and names --scene, before the replay block can say that the two cannot run
// together.
std::string CommandLine::conflict(const AppOptions& o)
{
    if (!o.scenario.empty()) {
        // A scenario picks its scenes, its time and its store line by line.
        const std::pair<bool, const char*> ignored[] = {
            { o.prefsGiven,
                "--prefs has no effect with --scenario (a scenario starts from an empty store in memory)" },
            { o.seconds.has_value(),
                "--seconds has no effect with --scenario (its wait and frames lines set the time)" },
            { o.sceneGiven, "--scene has no effect with --scenario (its load lines pick the scenes)" },
            { o.autopilot, "--autopilot has no effect with --scenario (its autopilot line turns it on)" },
        };
        // Rows are tried from top to bottom, so their order in the table is their priority.
        for (const auto& [given, message] : ignored) {
            if (given) {
                return message;
            }
        }
    }
    if (!o.replay.empty()) {
        // A replay brings its scene, its store and its pilot.
        const std::pair<bool, const char*> ignored[] = {
            { !o.scenario.empty(), "--replay and --scenario cannot run together" },
            { o.sceneGiven, "--scene has no effect with --replay (the replay names its scene)" },
            { o.prefsGiven,
                "--prefs has no effect with --replay (a replay plays on the store as its flight found it)" },
            { o.autopilot, "--autopilot has no effect with --replay (the recorded pilot flies)" },
            { o.benchFrames > 0, "--bench-frames has no effect with --replay" },
        };
        for (const auto& [given, message] : ignored) {
            if (given) {
                return message;
            }
        }
    }
    if (!o.bakeNavmesh.empty()) {
        // A bake loads every scene of the catalogue once, headless, and runs nothing.
        const std::pair<bool, const char*> ignored[] = {
            { !o.scenario.empty(), "--scenario has no effect with --bake-navmesh" },
            { !o.replay.empty(), "--replay has no effect with --bake-navmesh" },
            { o.sceneGiven, "--scene has no effect with --bake-navmesh (every scene is baked)" },
            { o.seconds.has_value(), "--seconds has no effect with --bake-navmesh (nothing runs)" },
            { o.autopilot, "--autopilot has no effect with --bake-navmesh (nothing runs)" },
            { o.prefsGiven, "--prefs has no effect with --bake-navmesh (the bake keeps no progress)" },
            { !o.screenshot.empty() || o.benchFrames > 0 || o.qualityGiven || o.fullscreen,
                "--bake-navmesh opens no window" },
        };
        for (const auto& [given, message] : ignored) {
            if (given) {
                return message;
            }
        }
    }
    // Tests the --headless flag itself, not whether the chosen mode happens to run without a
    // window.
    if (o.headless) {
        if (o.qualityGiven) {
            return "--quality has no effect with --headless (nothing is drawn)";
        }
        if (o.fullscreen) {
            return "--fullscreen has no effect with --headless (there is no window)";
        }
    }
    return {};
}

// One long literal joined from adjacent strings, so each row needs its own newline. It is not
// built from the parser: a new option, or a changed limit such as quality 0 to 5, has to be edited
// both here and in parse.
std::string CommandLine::usage()
{
    return "usage: flightgame [options]\n"
           "  --headless          run without a window, frames of 1/60 s as fast as possible\n"
           "  --scene N           start at build index N (default 0)\n"
           "  --seconds S         stop after S seconds of game time (default: when the game quits)\n"
           "  --prefs PATH|memory the preference database, or a store in memory\n"
           "                      (default: prefs.db in the user data folder)\n"
           "  --content DIR       the content folder (default: the one the build or install provides)\n"
           "  --scenario FILE     run a scenario file headless with a store in memory; exit 0 when\n"
           "                      every expectation held, 1 otherwise\n"
           "  --autopilot         let the autopilot fly the player's plane\n"
           "  --replay FILE       play a recorded flight back (with --headless: the spectator's\n"
           "                      report); exit 0 when it flew as recorded, 1 when it did not\n"
           "  --screenshot FILE   write the last frame to FILE (with --seconds)\n"
           "  --quality N         graphics quality 0-5, lowest first\n"
           "  --fullscreen        open the window full screen\n"
           "  --bench-frames N    draw N frames, print the frame-time median and 99th percentile\n"
           "                      and the peak memory, then exit\n"
           "  --bake-navmesh DIR  build the navigation mesh of every scene of the catalogue into DIR\n"
           "                      (the meshes an install ships), then exit\n"
           "  --help              show this text\n";
}

} // namespace fg
