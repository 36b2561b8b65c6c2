/*
 * Checks which kind of preference store PreferencesFactory::open hands out for a given option, and
 * what it does when the file at that path cannot be used. Tests tell the stores apart with
 * dynamic_cast and read the captured log for the warnings. Two parameterised groups build on the
 * common fixture: paths that can never hold a file end in a memory store, while files with
 * unreadable content are moved aside and replaced by a fresh file store. The last test follows the
 * notice text through a normal start, a restore and a reset.
 */
#include "platform/prefs/PreferencesFactory.h"
#include "ScopedEnv.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

namespace fg {
namespace {

class PreferencesFactoryTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder_.path().empty());
        // The captured log is shared by the whole process, so a warning left by an earlier test
        // could satisfy a check in this one.
        Log::clearCaptured();
    }

    // Files in the temp folder whose name starts with `prefix`.
    std::vector<std::filesystem::path> filesStartingWith(const std::string& prefix) const
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test that does not scan the rest of the name.
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    TempFolder folder_;
};

TEST_F(PreferencesFactoryTest, MemoryOptionGivesAMemoryStore)
{
    auto store = PreferencesFactory::open("memory");
    EXPECT_NE(dynamic_cast<MemoryPreferences*>(store.get()), nullptr);
}

TEST_F(PreferencesFactoryTest, PathOptionGivesAFileStoreThereAndCreatesItsFolders)
{
    const auto path = folder_ / "a" / "b" / "my.db";
    auto store = PreferencesFactory::open(path.string());
    auto* sqlite = dynamic_cast<SqlitePreferences*>(store.get());
    ASSERT_NE(sqlite, nullptr);
    EXPECT_EQ(sqlite->path(), path);
    // A value is written before the check, so the test does not depend on whether opening alone
    // already creates the file.
    store->setInt("x", 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

TEST_F(PreferencesFactoryTest, EmptyOptionUsesPrefsDbInTheUserDataFolder)
{
    ScopedEnv xdg("XDG_DATA_HOME", folder_.path().c_str());
    auto store = PreferencesFactory::open("");
    auto* sqlite = dynamic_cast<SqlitePreferences*>(store.get());
    ASSERT_NE(sqlite, nullptr);
    EXPECT_EQ(sqlite->path(), folder_ / "flightgame" / "prefs.db");
}

TEST_F(PreferencesFactoryTest, EmptyOptionFallsBackToMemoryWithoutADataFolder)
{
    // Both variables have to go: with HOME still set, the folder would fall back to .local/share
    // below it.
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    auto store = PreferencesFactory::open("");
    EXPECT_NE(dynamic_cast<MemoryPreferences*>(store.get()), nullptr);
    EXPECT_TRUE(Log::capturedContains("keeping preferences in memory"));
}

// The path is made by a function because the temporary folder exists only once a test runs, long
// after the parameter list was built.
struct UnusablePath {
    const char* name;
    std::function<std::filesystem::path(const TempFolder&)> make;
};

class UnusablePathTest : public PreferencesFactoryTest, public testing::WithParamInterface<UnusablePath> { };

TEST_P(UnusablePathTest, FallsBackToMemoryWithAWarning)
{
    const std::filesystem::path path = GetParam().make(folder_);
    auto store = PreferencesFactory::open(path.string());
    ASSERT_NE(dynamic_cast<MemoryPreferences*>(store.get()), nullptr);
    EXPECT_TRUE(Log::capturedContains("warning: preferences: "));
    EXPECT_TRUE(Log::capturedContains("keeping preferences in memory"));
    // The fallback has to work as a store, not merely exist, so a value must survive a write and a
    // read.
    store->setInt("k", 5);
    EXPECT_EQ(store->getInt("k"), 5);
}

INSTANTIATE_TEST_SUITE_P(Paths, UnusablePathTest,
    testing::Values(UnusablePath { "ParentIsAFile",
                        [](const TempFolder& folder) {
                            // Unlike a chmod'ed folder, this stops root as well.
                            TempFolder::writeFile(folder / "blocker", "x");
                            return folder / "blocker" / "prefs.db";
                        } },
        UnusablePath { "PathIsAFifo",
            [](const TempFolder& folder) {
                // A FIFO exists but is no regular file, and a plain one-way open of it would wait
                // for a peer at the other end. The factory has to turn it down without hanging.
                mkfifo((folder / "prefs.db").c_str(), 0600);
                return folder / "prefs.db";
            } },
        UnusablePath { "PathIsAFolder",
            [](const TempFolder& folder) {
                std::filesystem::create_directory(folder / "prefs.db");
                return folder / "prefs.db";
            } }),
    [](const testing::TestParamInfo<UnusablePath>& info) { return std::string(info.param.name); });

// The function receives the path at which it has to leave a broken file; the test body reads that
// file back before opening it.
struct CorruptFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

class CorruptFileTest : public PreferencesFactoryTest, public testing::WithParamInterface<CorruptFile> { };

TEST_P(CorruptFileTest, IsMovedAsideAndAFreshStoreStartsInItsPlace)
{
    const auto path = folder_ / "prefs.db";
    GetParam().make(path);
    // The bytes are read before opening, since opening moves the file away. An empty file would
    // prove nothing, as SQLite takes it for a new database; the check also catches a maker that
    // gave up early, because a failed ASSERT inside it returns only from the maker.
    const std::string original = TempFolder::readFile(path);
    ASSERT_FALSE(original.empty());

    auto store = PreferencesFactory::open(path.string());
    auto* sqlite = dynamic_cast<SqlitePreferences*>(store.get());
    ASSERT_NE(sqlite, nullptr);
    EXPECT_EQ(sqlite->path(), path);
    EXPECT_FALSE(store->hasKey("kept"));
    EXPECT_TRUE(Log::capturedContains("and started a fresh store"));
    const auto aside = filesStartingWith("prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    // Comparing with == keeps a failure from printing thousands of binary bytes, as EXPECT_EQ
    // would.
    EXPECT_TRUE(TempFolder::readFile(aside.front()) == original)
        << "the moved file differs from the original";

    store->setInt("fresh", 6);
    // The store is closed first, so the value read next must come from the file.
    store.reset();
    auto reopened = SqlitePreferences::open(path).store;
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->getInt("fresh"), 6);
}

void writeManyKeys(const std::filesystem::path& path)
{
    // The store closes when the function returns, so callers find a finished file. 400 keys are
    // enough to fill more than two pages of 4096 bytes, which the page damage below relies on.
    auto store = SqlitePreferences::open(path).store;
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 400; ++i) {
        store->setInt("kept" + std::to_string(i), i);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CorruptFileTest,
    testing::Values(CorruptFile { "NotADatabase",
                        [](const std::filesystem::path& path) {
                            std::string garbage;
                            for (int i = 0; i < 3000; ++i) {
                                // The factor is odd, so the bytes run through all 256 values
                                // before repeating, starting 7, 138, 13. The content is the same
                                // on each run and does not begin with SQLite's header text.
                                garbage += static_cast<char>((i * 131 + 7) % 256);
                            }
                            TempFolder::writeFile(path, garbage);
                        } },
        CorruptFile { "ForeignTableLayout",
            [](const std::filesystem::path& path) {
                // The result is a sound database whose table has the expected name but other
                // columns, so the mismatch shows only in the layout.
                sqlite3* db = nullptr;
                sqlite3_open(path.c_str(), &db);
                sqlite3_exec(db,
                    "CREATE TABLE preferences (name TEXT, score REAL);"
                    "INSERT INTO preferences VALUES ('kept', 1.5);",
                    nullptr, nullptr, nullptr);
                sqlite3_close(db);
            } },
        CorruptFile { "DamagedTablePage",
            [](const std::filesystem::path& path) {
                writeManyKeys(path);
                // Page 2 is the table's root; overwrite it with junk.
                std::string bytes = TempFolder::readFile(path);
                ASSERT_GT(bytes.size(), 8192u);
                // Pages in a leftover write-ahead log would take precedence over the main file and
                // could hide the damage.
                ASSERT_FALSE(std::filesystem::exists(path.string() + "-wal"));
                // With 4096-byte pages, offsets 4096 to 8191 are exactly page 2. Page 1 with the
                // header and the schema stays intact, so the file still looks like a database.
                for (std::size_t i = 4096; i < 8192; ++i) {
                    bytes[i] = static_cast<char>(0x5a ^ (i & 0xff));
                }
                TempFolder::writeFile(path, bytes);
            } }),
    [](const testing::TestParamInfo<CorruptFile>& info) { return std::string(info.param.name); });

// The player hears of it when progress had to be mended, and only then.
TEST_F(PreferencesFactoryTest, NoticeSaysWhenProgressWasRestoredOrReset)
{
    const auto path = folder_ / "prefs.db";
    // Starting from a non-empty text shows that open clears the notice when there is nothing to
    // tell.
    std::string notice = "stale";
    PreferencesFactory::open(path.string(), notice)->setInt("level", 3);
    EXPECT_EQ(notice, "");
    // This second start finds the level in the file and backs it up, which the restore below
    // depends on. Each temporary store closes at the end of its statement.
    PreferencesFactory::open(path.string(), notice).reset();
    EXPECT_EQ(notice, "");

    TempFolder::writeFile(path, "not a database at all, just some bytes that fill a header or two");
    // Leftover journals belong to the old database and must not mix with the junk. Removing a file
    // that is absent is no error.
    for (const char* suffix : { "-wal", "-shm" }) {
        std::filesystem::remove(path.string() + suffix);
    }
    auto restored = PreferencesFactory::open(path.string(), notice);
    EXPECT_EQ(notice, PreferencesFactory::kRestoredNotice);
    EXPECT_EQ(restored->getInt("level"), 3);
    restored.reset();

    // With the backup gone as well, there is nothing to restore from and the store has to start
    // empty.
    std::filesystem::remove(path.string() + ".backup");
    TempFolder::writeFile(path, "not a database at all, just some bytes that fill a header or two");
    for (const char* suffix : { "-wal", "-shm" }) {
        std::filesystem::remove(path.string() + suffix);
    }
    auto reset = PreferencesFactory::open(path.string(), notice);
    EXPECT_EQ(notice, PreferencesFactory::kResetNotice);
    EXPECT_FALSE(reset->hasKey("level"));
}

} // namespace
} // namespace fg
