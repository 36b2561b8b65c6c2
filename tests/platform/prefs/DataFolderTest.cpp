/*
 * Checks how the folder for user data is chosen from the environment and how it is created. The
 * table-driven cases hand the values of the two variables straight to DataFolder::resolve, so they
 * need no change to the real environment. The remaining tests call userDataDir() with
 * XDG_DATA_HOME pointed into a temporary folder, because that call reads the environment and
 * touches the disk.
 */
#include "platform/prefs/DataFolder.h"
#include "ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

// A null variable stands for one that is unset and "" for one that is set but empty; the cases
// expect both to be passed over in the same way.
struct ResolveCase {
    const char* name;
    const char* xdgDataHome;
    const char* home;
    const char* expected; // null: no folder
};

class DataFolderResolveTest : public testing::TestWithParam<ResolveCase> { };

TEST_P(DataFolderResolveTest, PicksTheFolderTheEnvironmentNames)
{
    const ResolveCase& c = GetParam();
    const DataFolder::Result result = DataFolder::resolve(c.xdgDataHome, c.home);
    if (c.expected) {
        EXPECT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(result.path, std::filesystem::path(c.expected));
    } else {
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.path.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, DataFolderResolveTest,
    testing::Values(ResolveCase { "XdgWins", "/x/data", "/home/p", "/x/data/flightgame" },
        ResolveCase { "XdgUnset", nullptr, "/home/p", "/home/p/.local/share/flightgame" },
        ResolveCase { "XdgEmpty", "", "/home/p", "/home/p/.local/share/flightgame" },
        ResolveCase { "XdgRelativeIsIgnored", "rel/data", "/home/p", "/home/p/.local/share/flightgame" },
        ResolveCase { "XdgWithoutHome", "/x", nullptr, "/x/flightgame" },
        ResolveCase { "NeitherSet", nullptr, nullptr, nullptr },
        ResolveCase { "HomeEmpty", nullptr, "", nullptr }),
    [](const testing::TestParamInfo<ResolveCase>& info) { return std::string(info.param.name); });

TEST(DataFolderTest, UserDataDirCreatesTheMissingFolder)
{
    TempFolder temp;
    // Neither "deep" nor "data" exists yet, so several levels have to be created, not just the
    // last.
    const std::string base = (temp / "deep" / "data").string();
    ScopedEnv xdg("XDG_DATA_HOME", base.c_str());
    const DataFolder::Result result = DataFolder::userDataDir();
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.path, std::filesystem::path(base) / "flightgame");
    EXPECT_TRUE(std::filesystem::is_directory(result.path));
}

TEST(DataFolderTest, UserDataDirReportsAFileInTheWay)
{
    TempFolder temp;
    // A regular file sits where the parent of "flightgame" would have to be, so the folder cannot
    // be created.
    TempFolder::writeFile(temp / "data", "not a folder");
    ScopedEnv xdg("XDG_DATA_HOME", (temp / "data").c_str());
    const DataFolder::Result result = DataFolder::userDataDir();
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find((temp / "data").string()), std::string::npos) << result.error;
}

} // namespace
} // namespace fg
