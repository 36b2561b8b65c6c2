/*
 * Checks the order in which ContentFolder::resolve looks for the content folder, using real
 * folders under a temporary one. An explicit option comes first, then the build tree's folder,
 * then the places found from the program's own folder. A result holds either a path or an error
 * text. The working folder must play no part in the search.
 */
#include "app/ContentFolder.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

class ContentFolderTest : public ::testing::Test {
protected:
    std::filesystem::path make(const std::filesystem::path& rel)
    {
        std::filesystem::create_directories(tmp.path() / rel);
        return tmp.path() / rel;
    }
    TempFolder tmp;
};

TEST_F(ContentFolderTest, OptionWinsAndMustBeAFolder)
{
    const auto given = make("given");
    const auto build = make("build/content");
    EXPECT_EQ(ContentFolder::resolve(given.string(), build, {}).path, given);

    // The build folder exists here, yet a wrong option is an error: resolve does not fall back to
    // another candidate behind the user's back.
    const auto missing = ContentFolder::resolve((tmp.path() / "nope").string(), build, {});
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("nope' is not a folder"), std::string::npos) << missing.error;
}

TEST_F(ContentFolderTest, BuildTreeFirstThenBesideTheProgram)
{
    const auto build = make("src/content");
    make("bin/content");
    make("share/flightgame/content");
    EXPECT_EQ(ContentFolder::resolve("", build, tmp.path() / "bin").path, build);
    EXPECT_EQ(
        ContentFolder::resolve("", tmp.path() / "gone", tmp.path() / "bin").path, tmp.path() / "bin/content");
    // With bin/content gone the last candidate is left: share/flightgame/content beside the bin
    // folder, not inside it.
    std::filesystem::remove_all(tmp.path() / "bin/content");
    EXPECT_EQ(ContentFolder::resolve("", tmp.path() / "gone", tmp.path() / "bin").path,
        tmp.path() / "share/flightgame/content");
}

TEST_F(ContentFolderTest, NeverTheCurrentFolder)
{
    make("work/content");
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(tmp.path() / "work");
    const auto r = ContentFolder::resolve("", tmp.path() / "gone", tmp.path() / "bin");
    // The working folder belongs to the whole process, so it is put back before the checks, and a
    // failing check cannot leave it changed for later tests. While it was work, a content folder
    // lay right there to be found by mistake.
    std::filesystem::current_path(before);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("pass --content DIR"), std::string::npos) << r.error;
}

} // namespace
} // namespace fg
