/*
 * Checks what the log sends to stderr, to its file and to its in-memory capture, and how control
 * characters are escaped on the way. The log is static state that outlives a test, so the fixture
 * resets it before and after. The log tests write while a file is open, close it and then compare
 * the outputs, while a table of cases feeds texts straight to the escaping function.
 */
#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::setStderr(true);
        Log::clearCaptured();
    }
    void TearDown() override
    {
        // Runs before the folder member is destroyed, so the log no longer holds a file inside it,
        // even when a failed ASSERT ended the test early.
        Log::closeFile();
        Log::clearCaptured();
    }

    TempFolder folder;
};

// The game components' traces stay out of the console, where a headless run prints its report,
// and still reach the log file.
TEST_F(LogTest, DebugLinesGoToTheFileButNotToTheConsole)
{
    ASSERT_TRUE(Log::openFile(folder / "game.log"));
    ::testing::internal::CaptureStderr();
    Log::debug("levelCleared");
    Log::info("scene loaded");
    const std::string console = ::testing::internal::GetCapturedStderr();
    // Closed before it is read back, so that lines still buffered are in the file.
    Log::closeFile();
    EXPECT_EQ(console, "scene loaded\n");
    EXPECT_EQ(TempFolder::readFile(folder / "game.log"), "levelCleared\nscene loaded\n");
    EXPECT_TRUE(Log::capturedContains("levelCleared"));
}

// A name from a scene file with a terminal command or a line break in it is printed inert, on
// one line, everywhere the log writes.
TEST_F(LogTest, ControlCharactersAreWrittenEscaped)
{
    ASSERT_TRUE(Log::openFile(folder / "game.log"));
    ::testing::internal::CaptureStderr();
    Log::error("no object /\x1b[2JPlane\nerror: forged");
    const std::string console = ::testing::internal::GetCapturedStderr();
    Log::closeFile();
    // The doubled backslashes stand for printed ones, so only the last newline is real.
    const std::string line = "error: no object /\\x1b[2JPlane\\nerror: forged\n";
    EXPECT_EQ(console, line);
    EXPECT_EQ(TempFolder::readFile(folder / "game.log"), line);
    // Captured entries carry no line end, hence the cut; the comparison also fails if the message
    // was split into two entries.
    EXPECT_EQ(Log::captured(), std::vector<std::string> { line.substr(0, line.size() - 1) });
}

struct EscapeCase {
    const char* name;
    std::string text;
    std::string printed;
};

class PrintableTextTest : public ::testing::TestWithParam<EscapeCase> { };

TEST_P(PrintableTextTest, EscapesOnlyControlCharacters)
{
    EXPECT_EQ(PrintableText::escape(GetParam().text), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Texts, PrintableTextTest,
    ::testing::Values(EscapeCase { "Plain", "Small plane 2", "Small plane 2" },
        EscapeCase { "Utf8",
            "Flugh\xc3\xa4"
            "fen \xe2\x9c\x88",
            "Flugh\xc3\xa4"
            "fen \xe2\x9c\x88" },
        EscapeCase { "Whitespace", "a\tb\r\nc", "a\\tb\\r\\nc" },
        EscapeCase { "Escape", "\x1b]0;title\x07", "\\x1b]0;title\\x07" },
        EscapeCase { "NulAndDel", std::string("a\0b\x7f", 4), "a\\x00b\\x7f" },
        EscapeCase { "C1Csi",
            "x\xc2\x9b"
            "31m",
            "x\\u009b31m" },
        EscapeCase { "LatinAfterC1", "\xc2\xa0\xc2\x80", "\xc2\xa0\\u0080" },
        EscapeCase { "Backslash", "C:\\x1b", "C:\\x1b" }),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace fg
