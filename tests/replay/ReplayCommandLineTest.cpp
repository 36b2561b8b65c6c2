/*
 * Runs the whole application through App::run, as the command line would, and judges it by exit
 * status and captured text. Status 0 means the run succeeded, 1 that a replay left its recording,
 * and 2 that the arguments or the file were refused. Refusals are read from the error stream,
 * while the result of a replay that did fly is read from the output stream. One recorded flight
 * supplies the bytes for the broken files, so it has to succeed first.
 */
#include "app/App.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayLibrary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace fg {
namespace {

struct AppRun {
    int status;
    std::string out;
    std::string err;
};

AppRun run(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = App::run(args, out, err);
    return { status, out.str(), err.str() };
}

TEST(ReplayCommandLine, OptionsAReplayWouldIgnoreAreRefused)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Messages are compared whole. Nothing here creates a.replay, yet the expected complaint is
    // about the option, so the conflict has to be reported ahead of any trouble with the file.
    const Case cases[] = {
        { { "--replay" }, "flightgame: --replay needs a replay file\n" },
        { { "--replay", "a.replay", "--scene", "2" },
            "flightgame: --scene has no effect with --replay (the replay names its scene)\n" },
        { { "--replay", "a.replay", "--autopilot" },
            "flightgame: --autopilot has no effect with --replay (the recorded pilot flies)\n" },
        { { "--replay", "a.replay", "--prefs", "memory" },
            "flightgame: --prefs has no effect with --replay (a replay plays on the store as its flight "
            "found "
            "it)\n" },
    };
    for (const Case& c : cases) {
        const AppRun r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.message);
    }
}

// A flight flown headless by the autopilot is kept beside the store, plays back headless with the
// spectator's report and ends as recorded; the same file cut short, damaged, or not matching
// what the replay flies is refused or reported.
TEST(ReplayCommandLine, ARecordedFlightPlaysBackAndBrokenFilesAreRefused)
{
    TempFolder dir;
    // The store's path also places the recordings: with prefs.db in dir, they are looked up in
    // dir/replays.
    const AppRun flown
        = run({ "--headless", "--scene", "1", "--autopilot", "--prefs", (dir / "prefs.db").string() });
    ASSERT_EQ(flown.status, 0) << flown.err;
    const std::filesystem::path file = ReplayLibrary(dir / "replays").lastFile(1, ReplayFile::Mode::Normal);
    // The first cleared flight has no rival, so it must be kept as the best as well as the last.
    ASSERT_TRUE(
        std::filesystem::exists(ReplayLibrary(dir / "replays").bestFile(1, ReplayFile::Mode::Normal)));

    const AppRun played = run({ "--headless", "--replay", file.string() });
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_NE(played.out.find("outcome: mission cleared"), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("replay: the flight went as recorded"), std::string::npos) << played.out;

    const std::string bytes = TempFolder::readFile(file);
    TempFolder::writeFile(dir / "cut.replay", bytes.substr(0, bytes.size() * 2 / 3));
    const AppRun cut = run({ "--headless", "--replay", (dir / "cut.replay").string() });
    EXPECT_EQ(cut.status, 2);
    EXPECT_NE(cut.err.find("replay " + (dir / "cut.replay").string() + ": truncated"), std::string::npos)
        << cut.err;

    std::string damaged = bytes;
    // One bit flipped in the middle leaves the length right, so this must be reported as corrupt
    // and not as truncated.
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x01);
    TempFolder::writeFile(dir / "bad.replay", damaged);
    const AppRun bad = run({ "--headless", "--replay", (dir / "bad.replay").string() });
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("corrupt"), std::string::npos) << bad.err;

    // A recording whose poses say otherwise than the flight its input flies.
    ReplayFile other = *ReplayFile::load(file).file;
    // Saving encodes the file anew, so it loads without complaint. The pose raised by 1 can only
    // be noticed while flying, hence status 1 and a report on the output stream.
    other.poses[other.poses.size() / 2].position.y += 1.0f;
    ASSERT_EQ(other.save(dir / "other.replay"), "");
    const AppRun left = run({ "--headless", "--replay", (dir / "other.replay").string() });
    EXPECT_EQ(left.status, 1);
    EXPECT_NE(left.out.find("replay: the flight left its recording"), std::string::npos) << left.out;
}

} // namespace
} // namespace fg
