/*
 * Runs small scenarios through ScenarioRunner against a live Engine, then compares the printed
 * report, the exit status and the state of the world. The shared fixture builds a two-object scene
 * with a probe component that scenario lines can set, call and read. Failed lines are reported
 * with file, line number and reason, and the run goes on to the final count. The status is 0 when
 * nothing failed, 1 when a line failed or a file checks nothing, and 2 when the file cannot be
 * read. Later fixtures cover frame timing, unreadable files and the axis command with the services
 * installed.
 */
#include "app/ScenarioRunner.h"
#include "app/GameTypes.h"
#include "app/ScenarioFailure.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <sys/stat.h>

namespace fg {
namespace {

// The order matters: reflect pairs these values with the names "idle" and "busy" by position.
enum class ProbeMode { Idle, Busy };

/// A behaviour with one field of each kind the runner reads and writes.
class ScenarioProbe : public Behaviour {
public:
    float speed = 1.5f;
    int count = 0;
    ProbeMode mode = ProbeMode::Idle;
    ObjectRef target;
    std::string label = "hello";
    glm::vec3 offset { 1.0f, 2.0f, 3.0f };

    // Counts first and logs after, so the line carries the new count: the first call logs "bumped
    // 1". The log tests rely on that to tell one call from the next.
    void bump() { Log::info("bumped " + std::to_string(++count)); }
    void add(int n) { count += n; }
    // Different amounts show which calls came and how often: one pause and one resume add up to
    // 1100, while two pauses would give 200.
    void onApplicationPause(bool paused) override { count += paused ? 100 : 1000; }

    static void reflect(TypeBuilder<ScenarioProbe>& t);
};

inline void ScenarioProbe::reflect(TypeBuilder<ScenarioProbe>& t)
{
    t.name("ScenarioProbe").base<Behaviour>();
    t.field("speed", &ScenarioProbe::speed);
    t.field("count", &ScenarioProbe::count);
    // Scenario lines write and compare this field by these names, as in "mode busy", not by
    // number.
    t.field("mode", &ScenarioProbe::mode, { "idle", "busy" });
    t.field("target", &ScenarioProbe::target);
    t.field("label", &ScenarioProbe::label);
    t.field("offset", &ScenarioProbe::offset);
    // These names are what the call command looks up. bump takes no argument and add takes an int,
    // and the runner refuses a call that does not match.
    t.op("bump", &ScenarioProbe::bump);
    t.op("add", &ScenarioProbe::add);
}

/// A component without an enabled switch.
class ScenarioMarker : public Component {
public:
    int value = 0;
    static void reflect(TypeBuilder<ScenarioMarker>& t);
};

inline void ScenarioMarker::reflect(TypeBuilder<ScenarioMarker>& t)
{
    // The base is Component and not Behaviour, which is what makes "expect enabled" fail on it
    // with a reason.
    t.name("ScenarioMarker").base<Component>();
    t.field("value", &ScenarioMarker::value);
}

class ScenarioRunnerTest : public ::testing::Test {
protected:
    ScenarioRunnerTest()
    {
        registerAllTypes(TypeRegistry::global()); // the types the game's scene files may name
        // The child sits at (1, 2, 3) under a root at (10, 0, 0), so its world position is (11, 2,
        // 3). The position expectations compare with that world value, not with the local one.
        child.transform().setLocalPosition({ 1.0f, 2.0f, 3.0f });
        root.transform().setLocalPosition({ 10.0f, 0.0f, 0.0f });
    }

    // The name given here starts each reported line. The last argument is the folder from which
    // load-file paths such as Texts.json are resolved.
    int run(std::string_view text)
    {
        return runner.runText(text, "t.scenario", FG_TEST_DATA "/fixtures/app");
    }
    // Splits the report into lines so that a test can compare all of it; an extra line fails the
    // test just as a missing one does.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> result;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) {
            result.push_back(line);
        }
        return result;
    }

    // The order of these members matters. The runner takes the engine and both streams, and the
    // objects and components are made in the engine's world, so the engine has to be built first
    // and destroyed last.
    Engine engine;
    std::ostringstream out;
    std::ostringstream err;
    ScenarioRunner runner { engine, out, err };
    SceneObject& root = engine.world().createObject("Root");
    SceneObject& child = engine.world().createObject("Child", &root);
    ScenarioProbe& probe = child.addComponent<ScenarioProbe>();
    ScenarioMarker& marker = root.addComponent<ScenarioMarker>();
};

TEST_F(ScenarioRunnerTest, PassingRunPrintsOnlyTheCount)
{
    // The text holds 21 expect lines, and only those are counted; a command that works adds
    // nothing to the total. A missing preference reads as 0, which is why "score == 0" passes
    // after the clear. A tolerance includes its edge: 3 ~= 4 1 holds, since the difference is
    // exactly 1.
    const int status = run(R"(# every built-in that needs no scene file
prefs set score 3
expect prefs score == 3
expect prefs score ~= 4 1
expect prefs-present score
expect prefs-absent other
prefs clear
expect prefs-absent score
expect prefs score == 0
set /Root/Child ScenarioProbe speed 2.25
expect field /Root/Child ScenarioProbe speed == 2.25
expect field /Root/Child ScenarioProbe speed ~= 2.2 0.1
expect field /Root/Child ScenarioProbe speed > 2
set /Root/Child ScenarioProbe mode busy
expect field /Root/Child ScenarioProbe mode == busy
set /Root/Child ScenarioProbe label "two words"
expect field /Root/Child ScenarioProbe label == "two words"
set /Root/Child ScenarioProbe offset 4 5 6
expect field /Root/Child ScenarioProbe offset ~= 4 5 6.05 0.1
call /Root/Child ScenarioProbe bump
call /Root/Child ScenarioProbe add 5
expect field /Root/Child ScenarioProbe count == 6
activate /Root/Child false
expect active /Root/Child false
activate /Root/Child true
expect active /Root/Child true
set /Root/Child ScenarioProbe enabled false
expect enabled /Root/Child ScenarioProbe false
expect position /Root/Child 11 2 3 0.001
expect rotation /Root/Child 0 0 0 0.01
expect timescale == 1
expect scene == -1
log clear
call /Root/Child ScenarioProbe bump
expect no-log "anything"
)");
    EXPECT_EQ(lines(), std::vector<std::string> { "21 passed, 0 failed" });
    EXPECT_EQ(status, 0);
    // One bump and add 5 gave the 6 checked in the scenario, and the last bump makes 7. That bump
    // came after the probe was disabled, so call works on a disabled component too.
    EXPECT_EQ(probe.count, 7);
    EXPECT_FALSE(probe.enabled());
}

TEST_F(ScenarioRunnerTest, FailedExpectationPrintsFileLineTextAndWhatItGot)
{
    const int status = run("frames 1\n"
                           "expect field /Root/Child ScenarioProbe speed == 2   # too fast\n"
                           "\n"
                           "prefs set score 3\n"
                           "expect prefs score >= 10\n"
                           "expect field /Root/Child ScenarioProbe label == \"bye\"\n"
                           "expect field /Root/Child ScenarioProbe target == /Root\n"
                           "expect position /Root/Child 0 0 0 0.5\n"
                           "expect active /Root false\n"
                           "expect scene == -1\n");
    EXPECT_EQ(lines(),
        (std::vector<std::string> {
            "t.scenario:2: expect field /Root/Child ScenarioProbe speed == 2: got 1.5",
            "t.scenario:5: expect prefs score >= 10: got 3",
            "t.scenario:6: expect field /Root/Child ScenarioProbe label == \"bye\": got \"hello\"",
            "t.scenario:7: expect field /Root/Child ScenarioProbe target == /Root: got none",
            "t.scenario:8: expect position /Root/Child 0 0 0 0.5: got 11 2 3",
            "t.scenario:9: expect active /Root false: got true",
            "1 passed, 6 failed",
        }));
    EXPECT_EQ(status, 1);
}

// A control character in a failed line (a stray escape sequence, say) is printed inert, so the
// report cannot clear the terminal or forge a line of its own.
TEST_F(ScenarioRunnerTest, FailedLineIsPrintedWithItsControlCharactersEscaped)
{
    // In the first line the escape sequence is an extra word, so the expectation is refused for
    // its usage. In the second it is part of the quoted path and turns up twice in the report, in
    // the line itself and in the reason; both copies have to be escaped.
    EXPECT_EQ(run("expect scene == 5 \x1b[2J\nexpect active \"/A\x1b[31m\rok\" true\n"), 1);
    EXPECT_EQ(lines(),
        (std::vector<std::string> {
            "t.scenario:1: expect scene == 5 \\x1b[2J: got usage: expect scene OP INDEX",
            "t.scenario:2: expect active \"/A\\x1b[31m\\rok\" true: got no object at /A\\x1b[31m\\rok",
            "0 passed, 2 failed",
        }));
}

struct BadLine {
    const char* line;
    const char* reason; ///< what follows "got "
};

void PrintTo(const BadLine& c, std::ostream* os)
{
    *os << c.line;
}

class ScenarioRunnerBadLine : public ScenarioRunnerTest, public ::testing::WithParamInterface<BadLine> { };

// The reason has to match in full. The second line passes, so a count of one each shows that the
// bad line failed and that the run still reached the next one. A command that cannot run counts as
// a failure, just like an expectation that does not hold.
TEST_P(ScenarioRunnerBadLine, FailsWithTheReasonAndGoesOn)
{
    const std::string line = GetParam().line;
    const int status = run(line + "\nexpect scene == -1\n");
    EXPECT_EQ(lines(),
        (std::vector<std::string> {
            "t.scenario:1: " + line + ": got " + GetParam().reason,
            "1 passed, 1 failed",
        }));
    EXPECT_EQ(status, 1);
}

// Columns count from 1: in the line with the open quote, "expect log " takes 11 characters and the
// quote stands at 12. The rows that end in "not available yet" are known names without a working
// handler, which keeps them apart from an unknown command such as fly. A handler set later takes
// their place.
INSTANTIATE_TEST_SUITE_P(Lines, ScenarioRunnerBadLine,
    ::testing::Values(BadLine { "fly away", "unknown command 'fly'" },
        BadLine { "expect weather == 1", "unknown expectation 'weather'" },
        BadLine { "expect", "expect needs what to check, e.g. expect scene == 1" },
        BadLine { "activate /Nobody true", "no object at /Nobody" },
        BadLine { "activate Root true", "'Root' is not an object path (it starts with /)" },
        BadLine { "activate /Root maybe", "'maybe' is not true or false" },
        BadLine { "call /Root/Child NoSuchType bump", "no component type 'NoSuchType' is registered" },
        BadLine { "call /Root ScenarioProbe bump", "/Root has no ScenarioProbe" },
        BadLine { "call /Root/Child ScenarioProbe fly", "ScenarioProbe has no operation 'fly'" },
        BadLine { "call /Root/Child ScenarioProbe add", "add takes an int" },
        BadLine { "call /Root/Child ScenarioProbe bump 2", "bump takes no argument" },
        BadLine { "call /Root/Child ScenarioProbe add two", "'two' is not a whole number" },
        BadLine { "set /Root/Child ScenarioProbe altitude 3", "ScenarioProbe has no field 'altitude'" },
        BadLine { "set /Root/Child ScenarioProbe target /Nowhere", "target: no object at /Nowhere" },
        BadLine {
            "expect field /Root/Child ScenarioProbe target < none", "references compare with == or != only" },
        BadLine { "expect field /Root/Child ScenarioProbe offset > 1 2 3",
            "vectors and colours compare with ==, != or ~=" },
        BadLine { "expect field /Root/Child ScenarioProbe speed ~= 1.5",
            "usage: expect field PATH TYPE FIELD ~= VALUE TOLERANCE" },
        BadLine {
            "expect field /Root/Child ScenarioProbe speed =~ 1.5", "'=~' is not one of == != < <= > >= ~=" },
        BadLine { "expect enabled /Root ScenarioMarker true",
            "ScenarioMarker has no enabled switch (it is not a Behaviour)" },
        BadLine { "frames -1", "a number of frames is 0 or more" }, BadLine { "frames", "usage: frames N" },
        BadLine { "wait soon", "'soon' is not a number" },
        BadLine { "prefs set score", "usage: prefs clear | prefs set KEY INT" },
        BadLine { "prefs forget", "usage: prefs clear | prefs set KEY INT" },
        BadLine { "prefs set \"\" 1", "a preference key cannot be empty" },
        BadLine { "expect prefs \"\" == 0", "a preference key cannot be empty" },
        BadLine { "expect prefs-present \"\"", "a preference key cannot be empty" },
        BadLine { "log forget", "usage: log clear" },
        BadLine { "expect log \"open", "the quote opened at column 12 is not closed" },
        BadLine { "axis Horizontal 1", "axis is not available yet" },
        BadLine { "key escape", "key is not available yet" },
        BadLine { "press /Root", "press is not available yet" },
        BadLine { "scroll /Root 0.5", "scroll is not available yet" },
        BadLine { "move /Root 0 0 0", "move is not available yet" },
        BadLine { "velocity /Root 0 0 1", "velocity is not available yet" },
        BadLine { "autopilot on", "autopilot is not available yet" },
        BadLine { "expect volume == 1", "expect volume is not available yet" }));

TEST_F(ScenarioRunnerTest, SceneThatDoesNotLoadFailsTheLineAndKeepsTheWorld)
{
    // Neither load may disturb the current world: /Root is still active afterwards. The reason for
    // the broken file must name the object and the misspelt field, so that the author of the scene
    // can find it.
    const int status = run("load 9\nload-file content/scenes/Broken.json\nexpect active /Root true\n");
    const auto printed = lines();
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_TRUE(printed[0].starts_with("t.scenario:1: load 9: got ")) << printed[0];
    EXPECT_NE(printed[0].find("no scene has build index 9"), std::string::npos) << printed[0];
    EXPECT_TRUE(printed[1].starts_with("t.scenario:2: load-file content/scenes/Broken.json: got "))
        << printed[1];
    EXPECT_NE(printed[1].find("Broken.json: object /A/B: field TimedEvent.dealy"), std::string::npos)
        << printed[1];
    EXPECT_EQ(printed[2], "1 passed, 2 failed");
    EXPECT_EQ(status, 1);
    // A load that fails runs no frame.
    EXPECT_EQ(engine.time().frameCount(), 0u);
}

TEST_F(ScenarioRunnerTest, TextExpectationReadsTheTextWidget)
{
    const int status = run("load-file Texts.json\n"
                           "expect text /Canvas/Title \"Ready\"\n"
                           "expect text /Canvas \"Ready\"\n");
    EXPECT_EQ(lines(),
        (std::vector<std::string> {
            "t.scenario:2: expect text /Canvas/Title \"Ready\": got \"Ready for \\\"take-off\\\"\"",
            "t.scenario:3: expect text /Canvas \"Ready\": got /Canvas has no Text",
            "0 passed, 2 failed",
        }));
    EXPECT_EQ(status, 1);
}

TEST_F(ScenarioRunnerTest, AServiceHandlerReplacesANotAvailableOne)
{
    // Set by the handler below. The second axis line fails before the assignment, so the value of
    // the first one must still be here after the run.
    double held = 0.0;
    runner.setCommand(
        "axis", "axis NAME VALUE", [&](ScenarioRunner&, const ScenarioArgs& a) -> std::optional<std::string> {
            // Arguments are counted without the command name: 0 is the axis name and 1 the value.
            // With fewer than two, require ends the handler and the runner reports the usage text
            // given to setCommand.
            a.require(2);
            held = a.number(1);
            return {};
        });
    // A handler returns nothing when the line succeeds, or a string that the runner prints after
    // "got" as the reason for the failure. This one fails whatever its arguments are.
    runner.setExpectation("volume", "expect volume OP VALUE",
        [](ScenarioRunner&, const ScenarioArgs&) -> std::optional<std::string> { return "0.5"; });
    const int status = run("axis Horizontal 0.75\naxis Horizontal\nexpect volume == 1\n");
    EXPECT_EQ(held, 0.75);
    EXPECT_EQ(lines(),
        (std::vector<std::string> {
            "t.scenario:2: axis Horizontal: got usage: axis NAME VALUE",
            "t.scenario:3: expect volume == 1: got 0.5",
            "0 passed, 2 failed",
        }));
    EXPECT_EQ(status, 1);
}

struct FrameCase {
    const char* line;
    std::uint64_t frames;
};

void PrintTo(const FrameCase& c, std::ostream* os)
{
    *os << c.line;
}

// Each row is run as a whole scenario of one line, on a fresh engine whose frame count starts at
// 0.
class ScenarioRunnerFrames : public ScenarioRunnerTest, public ::testing::WithParamInterface<FrameCase> { };

TEST_P(ScenarioRunnerFrames, RunsFramesOfOneSixtiethOfRealTime)
{
    engine.time().setTimeScale(0.0f); // real time goes on while the game stands still
    // There is no expect line here and the status is still 0: runText accepts a text that checks
    // nothing, while runFile counts that as a failure.
    EXPECT_EQ(run(GetParam().line), 0);
    EXPECT_EQ(engine.time().frameCount(), GetParam().frames);
    EXPECT_NEAR(engine.time().realTime(), GetParam().frames / 60.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Lines, ScenarioRunnerFrames,
    ::testing::Values(FrameCase { "frames 7", 7 }, FrameCase { "frames 0", 0 }, FrameCase { "wait 0.5", 30 },
        FrameCase { "wait 1", 60 }, FrameCase { "wait 0.01", 1 }, FrameCase { "wait 0", 0 },
        FrameCase { "wait 2.5", 150 }));

TEST_F(ScenarioRunnerTest, ReferencesTakePathsAndNone)
{
    // The word none clears a reference and also stands for the empty one in a comparison, so it
    // takes the place of a path in both.
    const int status = run("set /Root/Child ScenarioProbe target /Root\n"
                           "expect field /Root/Child ScenarioProbe target == /Root\n"
                           "expect field /Root/Child ScenarioProbe target != none\n"
                           "set /Root/Child ScenarioProbe target none\n"
                           "expect field /Root/Child ScenarioProbe target == none\n");
    EXPECT_EQ(lines(), std::vector<std::string> { "3 passed, 0 failed" });
    EXPECT_EQ(status, 0);
}

TEST_F(ScenarioRunnerTest, RotationsCompareAsRotationsNotAngles)
{
    // The child has no turn of its own, so its world rotation is the root's 90 degrees about y.
    // 450 and -270 are one full turn away from 90 and must match. For the root, 100 is 10 degrees
    // off: a tolerance of 5 fails and reports the angle, while 10.01 passes with a little room for
    // rounding.
    root.transform().setEulerAngles({ 0.0f, 90.0f, 0.0f });
    child.transform().setLocalEulerAngles({ 0.0f, 0.0f, 0.0f });
    // (180, 90, 180) is the same rotation as (0, 270, 0) with Euler angles z, x, y.
    const int status = run("expect rotation /Root/Child 0 450 0 0.01\n"
                           "expect rotation /Root/Child 0 -270 0 0.01\n"
                           "expect rotation /Root 0 100 0 5\n"
                           "expect rotation /Root 0 100 0 10.01\n");
    EXPECT_EQ(lines(),
        (std::vector<std::string> {
            "t.scenario:3: expect rotation /Root 0 100 0 5: got 0 90 0 (10 degrees away)",
            "3 passed, 1 failed",
        }));
    EXPECT_EQ(status, 1);
}

TEST_F(ScenarioRunnerTest, LogExpectationsSeeOnlyLinesSinceTheLastClear)
{
    // Logged before the run starts, and the first expectation comes before any "log clear", so
    // starting a run must itself leave older lines out.
    Log::info("before the run");
    const int status = run("expect no-log \"before the run\"\n"
                           "log clear\n"
                           "app-pause\n"
                           "app-resume\n"
                           "expect field /Root/Child ScenarioProbe count == 1100\n"
                           "expect log \"nothing\"\n");
    EXPECT_EQ(lines(),
        (std::vector<std::string> {
            "t.scenario:6: expect log \"nothing\": got no such log line",
            "2 passed, 1 failed",
        }));
    EXPECT_EQ(status, 1);
}

TEST_F(ScenarioRunnerTest, LogExpectationsSeeWhatTheGameLogged)
{
    // The clear drops "bumped 1", so only "bumped 2" can be found. An expectation looks for a part
    // of a line, so the bare "bumped" matches as well and the last no-log fails, quoting the line
    // it found.
    const int status = run("call /Root/Child ScenarioProbe bump\n"
                           "log clear\n"
                           "call /Root/Child ScenarioProbe bump\n"
                           "expect log \"bumped 2\"\n"
                           "expect no-log \"bumped 1\"\n"
                           "expect no-log \"bumped\"\n");
    EXPECT_EQ(lines(),
        (std::vector<std::string> {
            "t.scenario:6: expect no-log \"bumped\": got \"bumped 2\"",
            "2 passed, 1 failed",
        }));
    EXPECT_EQ(status, 1);
}

struct UnreadableFile {
    // Used as the suffix of the test name, so it has to be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // A function and not a path, because the table is built before the test has its temporary
    // folder.
    std::function<std::filesystem::path(const TempFolder&)> make;
    const char* reason;
};

class ScenarioRunnerUnreadable : public ScenarioRunnerTest,
                                 public ::testing::WithParamInterface<UnreadableFile> { };

// A file that cannot be read is not a failed scenario: the status is 2 instead of 1, the report
// stream stays empty and the reason goes to the error stream.
TEST_P(ScenarioRunnerUnreadable, ExitsTwoSayingWhy)
{
    TempFolder folder;
    const std::filesystem::path file = GetParam().make(folder);
    EXPECT_EQ(runner.runFile(file), 2);
    EXPECT_TRUE(out.str().empty());
    EXPECT_NE(err.str().find(file.string() + ": cannot read the scenario file: " + GetParam().reason),
        std::string::npos)
        << err.str();
}

// The kind of file has to be checked before reading. /dev/zero has no end, and opening a pipe for
// reading normally waits for a writer, so a runner that simply read the path would hang on these
// rows.
INSTANTIATE_TEST_SUITE_P(Files, ScenarioRunnerUnreadable,
    ::testing::Values(UnreadableFile { "Missing", [](const TempFolder& f) { return f / "missing.scenario"; },
                          "No such file or directory" },
        UnreadableFile {
            "Folder", [](const TempFolder& f) { return f.path(); }, "it is a folder, not a file" },
        UnreadableFile { "EndlessDevice",
            [](const TempFolder&) { return std::filesystem::path("/dev/zero"); },
            "it is not a regular file" },
        UnreadableFile { "Fifo",
            [](const TempFolder& f) {
                mkfifo((f / "pipe").c_str(), 0600);
                return f / "pipe";
            },
            "it is not a regular file" },
        UnreadableFile { "Huge",
            [](const TempFolder& f) {
                // The file is 20 bytes over the limit: the comment line fills it exactly and the
                // expect line comes on top. That expectation would pass, so reading the file in
                // full would give status 0 and not the 2 the test wants.
                TempFolder::writeFile(f / "huge.scenario",
                    std::string(ScenarioRunner::kMaxFileBytes, '#') + "\nexpect scene == -1\n");
                return f / "huge.scenario";
            },
            "it is larger than the scenario size limit (1 MiB)" }),
    [](const ::testing::TestParamInfo<UnreadableFile>& info) { return std::string(info.param.name); });

// A run that checks nothing is no pass: a typo in a file name, an empty file or a file of commands
// alone would otherwise report success.
class ScenarioRunnerChecksNothing : public ScenarioRunnerTest,
                                    public ::testing::WithParamInterface<const char*> { };

// The missing check is counted as one failure and printed under the file's name without a line
// number, since no single line is at fault. The file itself could be read, hence status 1 and not
// 2.
TEST_P(ScenarioRunnerChecksNothing, FailsWithAMessage)
{
    TempFolder folder;
    const auto file = folder / "t.scenario";
    TempFolder::writeFile(file, GetParam());
    EXPECT_EQ(runner.runFile(file), 1);
    EXPECT_EQ(lines(),
        (std::vector<std::string> {
            file.string() + ": the scenario checks nothing (it has no expect line)",
            "0 passed, 1 failed",
        }));
}

// The last text holds valid commands that all work. It fails as well, because only expect lines
// count as checks.
INSTANTIATE_TEST_SUITE_P(Texts, ScenarioRunnerChecksNothing,
    ::testing::Values("", "\n\n", "# only a comment\n", "prefs set score 3\nframes 2\n"));

// The axis command with the input service in place: names the game or the scene can read are
// held, anything else is a slip in the scenario.
class ScenarioRunnerAxis : public ::testing::TestWithParam<std::pair<const char*, const char*>> {
protected:
    ScenarioRunnerAxis()
    {
        // The fixture is built anew for each row, so this call has to stand being repeated on the
        // one global registry.
        registerAllTypes(TypeRegistry::global());
        installServices(engine, true);
        // Gives the runner a working axis command; without it the command answers that it is not
        // available yet.
        installScenarioCommands(runner);
        // Throttle is a name that only this component's text field brings into the scene. The row
        // "axis Throttle 1" passes because names held by the scene are accepted too.
        engine.world().createObject("Widget").addComponent<ScenarioProbe>().label = "Throttle";
    }

    Engine engine;
    std::ostringstream out;
    std::ostringstream err;
    ScenarioRunner runner { engine, out, err };
};

TEST_P(ScenarioRunnerAxis, HoldsKnownAxesAndRefusesOthers)
{
    const auto [line, reason] = GetParam();
    // The added expectation holds because no scene was loaded, so the status depends on the axis
    // line alone.
    const int status = runner.runText(std::string(line) + "\nexpect scene == -1\n", "t.scenario", ".");
    // An empty reason marks a line that must be accepted. Otherwise it is the start of the message
    // expected after "got".
    if (*reason) {
        EXPECT_EQ(status, 1);
        EXPECT_NE(out.str().find(std::string("t.scenario:1: ") + line + ": got " + reason), std::string::npos)
            << out.str();
    } else {
        EXPECT_EQ(status, 0) << out.str();
    }
}

// "Mouse X" needs its quotes, since the space would split it into two words. "Verticle" is a
// misspelling on purpose: it must be refused by name and not silently held as an axis that nothing
// reads.
INSTANTIATE_TEST_SUITE_P(Lines, ScenarioRunnerAxis,
    ::testing::Values(std::pair { "axis Vertical 1", "" }, std::pair { "axis \"Mouse X\" -0.5", "" },
        std::pair { "axis Throttle 1", "" }, std::pair { "axis Verticle 1", "no axis \"Verticle\"" },
        std::pair { "axis \"\" 1", "an axis name cannot be empty" }));

} // namespace
} // namespace fg
