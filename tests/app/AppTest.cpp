/*
 * Runs the application through App::run() with argument lists and checks the exit status, both
 * output streams and the files left behind. A table covers arguments that are turned down, two
 * tests cover help and scenario output, and the AppHeadless fixture runs the game without a
 * window. That fixture points XDG_DATA_HOME at a temporary folder, where the tests look for the
 * store and the log.
 */
#include "app/App.h"

#include "platform/prefs/PreferencesFactory.h"
#include "platform/prefs/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fg {
namespace {

struct ExitCase {
    std::vector<std::string> args;
    // 0 is success and 2 a start that was turned down; 1 is kept for runs with failed
    // expectations, as in the scenario test below.
    int status;
    const char* err; ///< part of what goes to stderr ("" for nothing)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExitCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ExitCase& c, std::ostream* os)
{
    for (const auto& a : c.args) {
        *os << a << ' ';
    }
}

class AppExit : public ::testing::TestWithParam<ExitCase> { };

TEST_P(AppExit, ExitsWithTheStatusAndOneClearLine)
{
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(App::run(GetParam().args, out, err), GetParam().status);
    const std::string e = err.str();
    if (*GetParam().err) {
        EXPECT_NE(e.find(GetParam().err), std::string::npos) << e;
        // Exactly one newline means one finished line: neither a usage text after the message nor
        // a second complaint.
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    } else {
        EXPECT_TRUE(e.empty()) << e;
    }
}

// The rows with x.scenario name a file that no test here creates, and they still expect the
// message about clashing options. That check therefore has to come before the file is read.
// /dev/zero has no end, so it must be refused by its file type, not read first. Nothing can be
// created below /dev/null, which makes the last row fail for any user.
INSTANTIATE_TEST_SUITE_P(Args, AppExit,
    ::testing::Values(ExitCase { { "--help" }, 0, "" }, ExitCase { { "--scene", "x" }, 2, "--scene: 'x'" },
        ExitCase { { "--screenshot", "a.png" }, 2, "--screenshot needs the window and --seconds" },
        ExitCase { { "--headless", "--autopilot", "--prefs", "memory", "--content",
                       FG_TEST_DATA "/fixtures/app/nowhere" },
            2, "is not a folder" },
        ExitCase {
            { "--headless", "--seconds", "1", "--screenshot", "a.png" }, 2, "--screenshot needs the window" },
        ExitCase { { "--headless", "--bench-frames", "10" }, 2, "--bench-frames measures drawn frames" },
        ExitCase { { "--scenario", FG_TEST_DATA "/fixtures/app/missing.scenario" }, 2,
            "cannot read the scenario file" },
        ExitCase { { "--headless", "--prefs", "memory", "--content", FG_TEST_DATA "/fixtures/app/nowhere" },
            2, "is not a folder" },
        ExitCase { { "--headless", "--prefs", "memory", "--content", FG_TEST_DATA "/fixtures" }, 2,
            "cannot read the scene catalogue" },
        ExitCase {
            { "--scenario", "x.scenario", "--prefs", "memory" }, 2, "--prefs has no effect with --scenario" },
        ExitCase {
            { "--scenario", "x.scenario", "--seconds", "3" }, 2, "--seconds has no effect with --scenario" },
        ExitCase {
            { "--scene", "0", "--scenario", "x.scenario" }, 2, "--scene has no effect with --scenario" },
        ExitCase {
            { "--scenario", "x.scenario", "--autopilot" }, 2, "--autopilot has no effect with --scenario" },
        ExitCase { { "--headless", "--quality", "2" }, 2, "--quality has no effect with --headless" },
        ExitCase { { "--fullscreen", "--headless" }, 2, "--fullscreen has no effect with --headless" },
        ExitCase { { "--headless", "--prefs", "/dev/null" }, 2, "--prefs: /dev/null is not a regular file" },
        ExitCase { { "--scenario", FG_TEST_DATA "/fixtures/app" }, 2, "it is a folder, not a file" },
        ExitCase { { "--scenario", "/dev/zero" }, 2, "it is not a regular file" },
        ExitCase {
            { "--bake-navmesh", "nav", "--scene", "1" }, 2, "--scene has no effect with --bake-navmesh" },
        ExitCase { { "--bake-navmesh", "/dev/null/nav" }, 2, "--bake-navmesh: cannot make the folder" }));

TEST(App, HelpPrintsUsage)
{
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(App::run({ "--help" }, out, err), 0);
    EXPECT_NE(out.str().find("--scenario FILE"), std::string::npos);
    EXPECT_NE(out.str().find("--prefs PATH|memory"), std::string::npos);
}

TEST(App, ScenarioResultsGoToStdout)
{
    TempFolder tmp;
    TempFolder::writeFile(tmp / "a.scenario", "prefs set k 1\nexpect prefs k == 1\nexpect prefs k == 2\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(App::run({ "--scenario", (tmp / "a.scenario").string() }, out, err), 1);
    EXPECT_EQ(
        out.str(), (tmp / "a.scenario").string() + ":3: expect prefs k == 2: got 1\n1 passed, 1 failed\n");
}

class AppHeadless : public ::testing::Test {
protected:
    int run(std::vector<std::string> args)
    {
        // The common options go in front, so a test's own options follow them in the list.
        args.insert(args.begin(), { "--headless", "--content", FG_TEST_DATA "/fixtures/app/content" });
        return App::run(args, out, err);
    }
    TempFolder tmp;
    // Members are initialised in order of declaration, and this one reads tmp.path(), so tmp has
    // to stay above it.
    ScopedEnv dataHome { "XDG_DATA_HOME", tmp.path().c_str() };
    std::ostringstream out;
    // Both streams live as long as the test: a second run() adds to the text of the first.
    std::ostringstream err;
};

TEST_F(AppHeadless, RunsWithTheStoreAndLogInTheDataFolder)
{
    ASSERT_EQ(run({ "--seconds", "0.5" }), 0) << err.str();
    EXPECT_TRUE(out.str().empty());
    EXPECT_TRUE(std::filesystem::exists(tmp / "flightgame/prefs.db"));
    EXPECT_TRUE(std::filesystem::exists(tmp / "flightgame/flightgame.log"));
}

TEST_F(AppHeadless, PrefsOptionPicksTheStore)
{
    // The test does not create the folder "elsewhere", so opening the store has to make it.
    ASSERT_EQ(run({ "--seconds", "0", "--prefs", (tmp / "elsewhere/p.db").string() }), 0) << err.str();
    EXPECT_TRUE(std::filesystem::exists(tmp / "elsewhere/p.db"));
    EXPECT_FALSE(std::filesystem::exists(tmp / "flightgame/prefs.db"));
    ASSERT_EQ(run({ "--seconds", "0", "--prefs", "memory" }), 0) << err.str();
    // Neither run may touch the default store; a memory store leaves no file there.
    EXPECT_FALSE(std::filesystem::exists(tmp / "flightgame/prefs.db"));
}

// Progress brought back from the backup at start is said to the player, not only in the log.
TEST_F(AppHeadless, RestoredProgressIsNoticedToThePlayer)
{
    const std::filesystem::path store = tmp / "p.db";
    // The store is dropped at the end of this statement, so the value is written and the file
    // closed before the next open.
    PreferencesFactory::open(store.string())->setInt("level", 3);
    PreferencesFactory::open(store.string()).reset(); // a start that backs the value up
    // SQLite keeps a write-ahead log and a shared-memory file beside the database. All three go,
    // so the value can only come back from the backup.
    for (const char* suffix : { "", "-wal", "-shm" }) {
        std::filesystem::remove(store.string() + suffix);
    }
    ASSERT_EQ(run({ "--seconds", "0.5", "--prefs", store.string() }), 0) << err.str();
    const std::string log = TempFolder::readFile(tmp / "flightgame/flightgame.log");
    EXPECT_NE(log.find(std::string("notice for the player: ") + PreferencesFactory::kRestoredNotice),
        std::string::npos)
        << log;
    // The restored value must be in the store again after the run, not just have been announced.
    EXPECT_EQ(PreferencesFactory::open(store.string())->getInt("level"), 3);
}

// The headless autopilot flight as scripts/play.sh shows it: the mission components' own traces
// ("levelCleared", "Buttons Enabled", ...) go to the log file, not among the report's lines.
TEST_F(AppHeadless, AutopilotConsoleHoldsTheReportAndNoComponentTraces)
{
    ::testing::internal::CaptureStderr();
    // This calls App::run() directly because run() would put in the fixture content, while this
    // flight needs the scenes of FG_CONTENT_DIR.
    const int status = App::run({ "--headless", "--autopilot", "--scene", "1", "--prefs", "memory",
                                    "--content", FG_CONTENT_DIR, "--seconds", "290" },
        out, err);
    // This holds what was written straight to the process's stderr, which the err stream passed to
    // App::run() would not show.
    const std::string console = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(status, 0) << err.str();
    EXPECT_NE(out.str().find("outcome: mission cleared"), std::string::npos) << out.str();
    const std::string log = TempFolder::readFile(tmp / "flightgame/flightgame.log");
    for (const char* trace : { "levelCleared", "Buttons Enabled", "startpanelon" }) {
        EXPECT_EQ(console.find(trace), std::string::npos) << trace << " on the console:\n" << console;
        EXPECT_EQ(out.str().find(trace), std::string::npos) << trace << " in the report";
        // Finding the traces in the log proves that they were produced; without this the two
        // checks above would also pass on a run that never reached them.
        EXPECT_NE(log.find(trace), std::string::npos) << trace << " missing from the log file";
    }
}

TEST_F(AppHeadless, FirstSceneThatDoesNotLoadExitsTwoNamingFileObjectAndField)
{
    ASSERT_EQ(run({ "--seconds", "1", "--prefs", "memory", "--scene", "1" }), 2);
    const std::string log = TempFolder::readFile(tmp / "flightgame/flightgame.log");
    // The log must quote the field name letter for letter, so changing the spelling "dealy" here
    // alone would fail the test.
    EXPECT_NE(log.find("Broken.json: object /A/B: field TimedEvent.dealy"), std::string::npos) << log;
    EXPECT_EQ(run({ "--seconds", "1", "--prefs", "memory", "--scene", "9" }), 2);
}

} // namespace
} // namespace fg
