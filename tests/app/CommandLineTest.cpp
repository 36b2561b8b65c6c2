/*
 * Runs CommandLine::parse over tables of argument lists and checks the Result that comes back. The
 * good cases must leave no error, and each carries a predicate that inspects the parsed
 * AppOptions. The bad cases must fail with a one-line message containing a given piece of text.
 * Each row becomes a test of its own, so a new option is covered by adding rows to both tables,
 * not by writing new test bodies.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>

namespace fg {
namespace {

struct GoodCase {
    std::vector<std::string> args;
    std::function<bool(const AppOptions&)> check;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of GoodCase. It prints the arguments alone, since the predicate has no readable form.
void PrintTo(const GoodCase& c, std::ostream* os)
{
    for (const auto& a : c.args) {
        *os << a << ' ';
    }
}

class CommandLineGood : public ::testing::TestWithParam<GoodCase> { };

TEST_P(CommandLineGood, Parses)
{
    const CommandLine::Result r = CommandLine::parse(GetParam().args);
    // An assertion, not an expectation: after a parse error the test stops here and the predicate
    // does not run on the options.
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(GetParam().check(r.options));
}

INSTANTIATE_TEST_SUITE_P(Args, CommandLineGood,
    ::testing::Values(GoodCase { {},
                          [](const AppOptions& o) {
                              // These are the values with no arguments at all. The seconds stay an
                              // empty optional, which the later "--seconds 0" row tells apart from
                              // a given 0.0. A quality of -1 means that no level was asked for.
                              return !o.headless && o.scene == 0 && !o.seconds && o.prefs.empty()
                                  && o.quality == -1 && o.scenario.empty();
                          } },
        GoodCase { { "--headless", "--scene", "3", "--seconds", "2.5" },
            [](const AppOptions& o) { return o.headless && o.scene == 3 && o.seconds == 2.5; } },
        GoodCase { { "--seconds", "0" }, [](const AppOptions& o) { return o.seconds == 0.0; } },
        GoodCase { { "--prefs", "memory" }, [](const AppOptions& o) { return o.prefs == "memory"; } },
        GoodCase { { "--prefs", "/tmp/p.db", "--content", "some/dir" },
            [](const AppOptions& o) { return o.prefs == "/tmp/p.db" && o.content == "some/dir"; } },
        GoodCase { { "--scenario", "a b.scenario" },
            [](const AppOptions& o) { return o.scenario == "a b.scenario"; } },
        GoodCase { { "--quality", "0" }, [](const AppOptions& o) { return o.quality == 0; } },
        GoodCase { { "--quality", "5", "--fullscreen" },
            [](const AppOptions& o) { return o.quality == 5 && o.fullscreen; } },
        GoodCase { { "--autopilot", "--screenshot", "shot.png" },
            [](const AppOptions& o) { return o.autopilot && o.screenshot == "shot.png"; } },
        GoodCase { { "--scene", "1", "--scene", "4" }, [](const AppOptions& o) { return o.scene == 4; } },
        GoodCase { { "--help" }, [](const AppOptions& o) { return o.help; } },
        GoodCase { { "--bench-frames", "300" }, [](const AppOptions& o) { return o.benchFrames == 300; } },
        GoodCase { { "--bake-navmesh", "build/navmesh" },
            [](const AppOptions& o) { return o.bakeNavmesh == "build/navmesh"; } }));

struct BadCase {
    std::vector<std::string> args;
    // Matched with find, so a row may give only the start of the message, such as "--prefs needs",
    // and later wording can change without breaking the row.
    const char* message; ///< part of the error
};

void PrintTo(const BadCase& c, std::ostream* os)
{
    for (const auto& a : c.args) {
        *os << a << ' ';
    }
}

class CommandLineBad : public ::testing::TestWithParam<BadCase> { };

TEST_P(CommandLineBad, SaysWhatIsWrong)
{
    const CommandLine::Result r = CommandLine::parse(GetParam().args);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line";
}

// A following option is not taken as a value: in "--scene --headless" the scene index counts as
// missing. "-1" is taken as a value and then refused, so the message quotes it. "2x" shows that
// the whole word must be a number, and "99999999999" that an index too big for a 32-bit int is an
// error and does not wrap. An empty --prefs value counts as no value.
INSTANTIATE_TEST_SUITE_P(Args, CommandLineBad,
    ::testing::Values(BadCase { { "--bogus" }, "unknown option '--bogus'" },
        BadCase { { "stray" }, "unexpected argument 'stray'" },
        BadCase { { "--scene" }, "--scene needs a build index" },
        BadCase { { "--scene", "--headless" }, "--scene needs a build index" },
        BadCase { { "--scene", "-1" }, "--scene: '-1'" }, BadCase { { "--scene", "2x" }, "--scene: '2x'" },
        BadCase { { "--scene", "99999999999" }, "--scene: '99999999999'" },
        BadCase { { "--seconds", "soon" }, "--seconds: 'soon'" },
        BadCase { { "--seconds", "-1" }, "--seconds: '-1'" },
        BadCase { { "--seconds", "inf" }, "--seconds: 'inf'" },
        BadCase { { "--seconds", "nan" }, "--seconds: 'nan'" },
        BadCase { { "--quality", "6" }, "--quality: '6' is not a level from 0 to 5" },
        BadCase { { "--quality", "-1" }, "--quality: '-1'" },
        BadCase { { "--quality" }, "--quality needs a level" }, BadCase { { "--prefs" }, "--prefs needs" },
        BadCase { { "--prefs", "" }, "--prefs needs" },
        BadCase { { "--content" }, "--content needs a folder" },
        BadCase { { "--scenario" }, "--scenario needs a scenario file" },
        BadCase { { "--screenshot" }, "--screenshot needs" },
        BadCase { { "--bench-frames", "0" }, "--bench-frames: '0' is not a number of frames" },
        BadCase { { "--bench-frames" }, "--bench-frames needs" },
        BadCase { { "--bake-navmesh" }, "--bake-navmesh needs a folder" }));

} // namespace
} // namespace fg
