/*
 * Checks how ScenarioParser turns scenario text into numbered lines of words. parseLine is tested
 * on single lines through a table, covering blanks, quotes, escapes and comments. parse is tested
 * on a whole text, where it drops blank and comment lines but keeps the numbering of the source. A
 * broken line comes back with an error of its own and does not stop the lines after it.
 */
#include "app/ScenarioParser.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

struct SplitCase {
    const char* line;
    // The second member of a word tells that quotes were used, so a quoted "none" differs from the
    // bare word none. It is also set when only part of the word was quoted.
    std::vector<ScenarioWord> words;
    const char* text; ///< the line as failure messages show it
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.line;
}

class ScenarioParserSplit : public ::testing::TestWithParam<SplitCase> { };

TEST_P(ScenarioParserSplit, SplitsIntoWords)
{
    const SplitCase& c = GetParam();
    ScenarioLine line = ScenarioParser::parseLine(c.line, 7);
    EXPECT_TRUE(line.error.empty()) << line.error;
    EXPECT_EQ(line.number, 7);
    EXPECT_EQ(line.words, c.words);
    EXPECT_EQ(line.text, c.text);
}

// Escapes count only inside quotes: \n becomes a line break there, while the bare a\nb keeps its
// backslash. Quotes in the middle of a word join up with it, so a"b c"d is the single word "ab
// cd". A # inside quotes or inside a word, as in /B#Rigidbody, starts no comment.
INSTANTIATE_TEST_SUITE_P(Lines, ScenarioParserSplit,
    ::testing::Values(SplitCase { "frames 5", { { "frames" }, { "5" } }, "frames 5" },
        SplitCase { "  \tframes   5\t ", { { "frames" }, { "5" } }, "frames   5" },
        SplitCase { "expect log \"Mission complete\"",
            { { "expect" }, { "log" }, { "Mission complete", true } }, "expect log \"Mission complete\"" },
        SplitCase {
            "set /A T f \"\"", { { "set" }, { "/A" }, { "T" }, { "f" }, { "", true } }, "set /A T f \"\"" },
        SplitCase { "x \"none\" none", { { "x" }, { "none", true }, { "none" } }, "x \"none\" none" },
        SplitCase { "x \"say \\\"hi\\\" \\\\ ok\"", { { "x" }, { "say \"hi\" \\ ok", true } },
            "x \"say \\\"hi\\\" \\\\ ok\"" },
        SplitCase { "x \"two\\nlines\" a\\nb", { { "x" }, { "two\nlines", true }, { "a\\nb" } },
            "x \"two\\nlines\" a\\nb" },
        SplitCase { "x a\"b c\"d", { { "x" }, { "ab cd", true } }, "x a\"b c\"d" },
        SplitCase { "frames 5 # let it settle", { { "frames" }, { "5" } }, "frames 5" },
        SplitCase { "expect log \"# not a comment\"",
            { { "expect" }, { "log" }, { "# not a comment", true } }, "expect log \"# not a comment\"" },
        SplitCase { "set /A T ref /B#Rigidbody",
            { { "set" }, { "/A" }, { "T" }, { "ref" }, { "/B#Rigidbody" } }, "set /A T ref /B#Rigidbody" },
        SplitCase { "# only a comment", {}, "" }, SplitCase { "", {}, "" }));

TEST(ScenarioParser, OpenQuoteIsAnErrorOfThatLine)
{
    ScenarioLine line = ScenarioParser::parseLine("expect log \"never closed", 3);
    EXPECT_NE(line.error.find("not closed"), std::string::npos) << line.error;
    // No half-parsed words are handed on, while the text is kept so that the line can still be
    // reported.
    EXPECT_TRUE(line.words.empty());
    EXPECT_EQ(line.text, "expect log \"never closed");
}

TEST(ScenarioParser, KeepsLineNumbersAndSkipsBlankAndCommentLines)
{
    auto lines = ScenarioParser::parse("# header\r\n\r\nframes 1\r\n   \n  # note\nexpect log \"x\nload 2");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].text, "frames 1");
    EXPECT_EQ(lines[0].words.back().text, "1"); // no stray '\r'
    EXPECT_EQ(lines[1].number, 6);
    EXPECT_FALSE(lines[1].error.empty());
    EXPECT_EQ(lines[2].number, 7);
    EXPECT_EQ(lines[2].words.size(), 2u);
}

} // namespace
} // namespace fg
