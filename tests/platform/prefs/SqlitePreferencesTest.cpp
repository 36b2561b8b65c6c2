/*
 * Tests the SQLite store where memory and file can part ways: locked, deleted or damaged files,
 * batches, older table layouts and a writer killed midway. The fixture opens the store under test
 * on one path, while sql() and scalar() reach the same file through connections of their own, so
 * they see only what was really committed. WriteLock makes writes fail on demand. Tests usually
 * close the store and open it again, because a store still open could answer from memory. Backups
 * matter to the order of calls: a value is backed up at a start that finds it in the file, so
 * several tests open the store once more before doing damage.
 */
#include "platform/prefs/SqlitePreferences.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferencesBatch.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fg {
namespace {

class SqlitePreferencesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder_.path().empty());
        Log::clearCaptured();
    }

    // Checks the status with EXPECT, since ASSERT cannot be used in a function that returns a
    // value. The store can therefore be null, and callers that keep it assert that it is not.
    std::unique_ptr<SqlitePreferences> open() const
    {
        auto result = SqlitePreferences::open(path_);
        EXPECT_EQ(result.status, SqlitePreferences::OpenStatus::Ok) << result.error;
        return std::move(result.store);
    }

    // Runs SQL on the file through a connection of its own, as another program would.
    void sql(const std::string& statements) const
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // The first column of the first row a query answers, read from the file directly.
    sqlite3_int64 scalar(const std::string& query) const
    {
        sqlite3* db = nullptr;
        sqlite3_stmt* statement = nullptr;
        // A failure at any step leaves -1, which no row count can equal, so an error is not
        // mistaken for an empty table.
        sqlite3_int64 value = -1;
        if (sqlite3_open(path_.c_str(), &db) == SQLITE_OK
            && sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
        // The statement goes before the connection, because sqlite3_close refuses to close while
        // one is still open. Finalizing a null statement does nothing, so the failure path can
        // pass here too.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return value;
    }

    TempFolder folder_;
    // Built from folder_, which must stay declared above it because members are initialised in
    // that order.
    std::filesystem::path path_ = folder_ / "prefs.db";
};

// Another connection holding the write lock makes every write of the store fail with "busy".
class WriteLock {
public:
    explicit WriteLock(const std::filesystem::path& path)
    {
        sqlite3_open(path.c_str(), &db_);
        // BEGIN IMMEDIATE takes the write lock right away, where a plain BEGIN would wait for the
        // first write.
        held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLock() { release(); }
    // A copy would share the connection and close it a second time.
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    // Tells whether the lock was obtained at construction; release() does not change it.
    bool held() const { return held_; }
    void release()
    {
        // Clearing db_ makes a second call do nothing, so a test can release early and the
        // destructor can still run.
        if (db_) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

TEST_F(SqlitePreferencesTest, RowsThatAreNot32BitIntegersAreSkippedWithAWarningAndKeptInTheFile)
{
    // The table is not STRICT, so its INTEGER column keeps 'abc' as text. 1099511627776 is 2^40,
    // far beyond a 32-bit int.
    sql("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
        "INSERT INTO preferences VALUES ('good', 5), ('huge', 1099511627776), ('word', 'abc');");
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getInt("good"), 5);
        EXPECT_FALSE(store->hasKey("huge"));
        EXPECT_FALSE(store->hasKey("word"));
        EXPECT_TRUE(Log::capturedContains("ignoring key 'huge'"));
        EXPECT_TRUE(Log::capturedContains("ignoring key 'word'"));
        // Writing to an ignored key replaces the odd row, while 'huge', which is not written, must
        // keep its value in the file.
        store->setInt("word", 3);
    }
    EXPECT_EQ(scalar("SELECT value FROM preferences WHERE key = 'huge'"), 1099511627776);
    auto reopened = open();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->getInt("word"), 3);
}

TEST_F(SqlitePreferencesTest, FailedWriteIsKeptInMemoryAndSavedWithTheNextWrite)
{
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("before", 1);
    WriteLock lock(path_);
    ASSERT_TRUE(lock.held());

    store->setInt("held", 7);
    store->setInt("also", 8);
    EXPECT_EQ(store->getInt("held"), 7);
    EXPECT_TRUE(store->hasUnsavedChanges());
    EXPECT_TRUE(Log::capturedContains("could not save key 'held'"));
    EXPECT_FALSE(Log::capturedContains("could not save key 'also'")) << "one warning per run of failures";

    lock.release();
    // The lock is gone, so this write succeeds and takes "held" and "also" along. The check before
    // closing matters, since closing would save leftovers as well and hide a write that did not.
    store->setInt("after", 9);
    EXPECT_FALSE(store->hasUnsavedChanges());
    store.reset();
    auto reopened = open();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->getInt("before"), 1);
    EXPECT_EQ(reopened->getInt("held"), 7);
    EXPECT_EQ(reopened->getInt("also"), 8);
    EXPECT_EQ(reopened->getInt("after"), 9);
}

TEST_F(SqlitePreferencesTest, FailedEraseIsSavedWithTheNextWrite)
{
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("old", 1);
    WriteLock lock(path_);
    ASSERT_TRUE(lock.held());
    store->deleteAll();
    EXPECT_TRUE(Log::capturedContains("could not save the erase"));
    lock.release();

    // The pending erase has to reach the file before this value; the other way round it would wipe
    // "new" too.
    store->setInt("new", 2);
    store.reset();
    auto reopened = open();
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(reopened->hasKey("old"));
    EXPECT_EQ(reopened->getInt("new"), 2);
}

TEST_F(SqlitePreferencesTest, UnsavedValueIsSavedWhenTheStoreCloses)
{
    auto store = open();
    ASSERT_NE(store, nullptr);
    WriteLock lock(path_);
    ASSERT_TRUE(lock.held());
    store->setInt("late", 4);
    // Released before the store closes, because closing is the last chance to write "late" and
    // would fail under the lock.
    lock.release();
    store.reset();
    auto reopened = open();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->getInt("late"), 4);
}

TEST_F(SqlitePreferencesTest, OnlyTheOutermostCommitOfABatchWritesTheFile)
{
    auto store = open();
    ASSERT_NE(store, nullptr);
    // Counts through another connection, so writes that are still held back by a batch do not
    // show.
    const auto rows = [&] { return scalar("SELECT count(*) FROM preferences"); };
    {
        PreferencesBatch outer(*store);
        store->setInt("a", 1);
        {
            PreferencesBatch inner(*store);
            store->setInt("b", 2);
        }
        EXPECT_EQ(rows(), 0) << "an inner commit writes nothing";
        EXPECT_EQ(store->getInt("b"), 2);
        outer.commit();
        EXPECT_EQ(rows(), 2);
        store->setInt("c", 3);
        EXPECT_EQ(rows(), 3) << "after the commit every write lands at once again";
    }
    EXPECT_EQ(rows(), 3) << "a committed guard commits nothing more";
}

TEST_F(SqlitePreferencesTest, BatchThatCannotBeWrittenIsKeptWholeAndSavedWithTheNextWrite)
{
    auto store = open();
    ASSERT_NE(store, nullptr);
    {
        WriteLock lock(path_);
        ASSERT_TRUE(lock.held());
        // Declared after the lock, so the batch guard ends first, while the file is still locked.
        // The lock goes next, and the write of "z" then saves all three keys.
        PreferencesBatch batch(*store);
        store->setInt("x", 1);
        store->setInt("y", 2);
        batch.commit();
        EXPECT_TRUE(store->hasUnsavedChanges());
        EXPECT_TRUE(Log::capturedContains("could not save a batch of 2 keys"));
    }
    store->setInt("z", 3);
    EXPECT_FALSE(store->hasUnsavedChanges());
    EXPECT_EQ(scalar("SELECT count(*) FROM preferences"), 3);
}

// The parameter tells whether the journal files are deleted together with the database.
class RemovedFileTest : public SqlitePreferencesTest, public testing::WithParamInterface<bool> { };

TEST_P(RemovedFileTest, NextWriteCreatesANewFileWithEveryValue)
{
    const bool journalsToo = GetParam();
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("a", 1);
    store->setInt("c", 3);
    // On POSIX systems an open file lives on after its name is removed, so the store could go on
    // writing without an error to a file that nobody can open again.
    std::filesystem::remove(path_);
    if (journalsToo) {
        std::filesystem::remove(path_.string() + "-wal");
        std::filesystem::remove(path_.string() + "-shm");
    }

    store->setInt("b", 2);
    EXPECT_TRUE(Log::capturedContains("was removed or replaced"));
    EXPECT_TRUE(std::filesystem::exists(path_));
    store.reset();
    auto reopened = open();
    ASSERT_NE(reopened, nullptr);
    // "a" and "c" were saved only to the deleted file, so the new one must have been filled from
    // memory, not just with "b".
    EXPECT_EQ(reopened->getInt("a"), 1);
    EXPECT_EQ(reopened->getInt("b"), 2);
    EXPECT_EQ(reopened->getInt("c"), 3);
}

INSTANTIATE_TEST_SUITE_P(WhatWasRemoved, RemovedFileTest, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "FileAndJournals" : "FileOnly"; });

// A child writes "k<i>" = i and then "k" = i, and acknowledges i on a pipe once both calls have
// returned. Killed at an arbitrary point, it must have left every acknowledged write in the file.
TEST_F(SqlitePreferencesTest, KilledWriterLosesNoAcknowledgedWrite)
{
    constexpr int kAcknowledgements = 300;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves only through _exit or the kill. A normal return would run the fixture's
    // cleanup and the remaining tests a second time in the copied process.
    if (child == 0) {
        close(pipeEnds[0]);
        auto store = SqlitePreferences::open(path_).store;
        if (!store) {
            _exit(2);
        }
        for (int i = 1; i < 100000000; ++i) {
            store->setInt("k" + std::to_string(i), i);
            store->setInt("k", i);
            // A write as small as an int reaches a pipe whole or not at all, so the parent never
            // reads half a number.
            if (write(pipeEnds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
                _exit(3);
            }
        }
        _exit(0);
    }
    // The parent must drop its own copy of the write end; otherwise the pipe would never report
    // its end once the child is dead, and the draining loop would hang.
    close(pipeEnds[1]);
    int acknowledged = 0;
    const auto readAcknowledgement = [&] {
        int i = 0;
        if (read(pipeEnds[0], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
            return false;
        }
        acknowledged = i;
        return true;
    };
    while (acknowledged < kAcknowledgements && readAcknowledgement()) { }
    kill(child, SIGKILL);
    int status = 0;
    // Waiting collects the child and makes sure it can write nothing more before the file is
    // looked at.
    waitpid(child, &status, 0);
    // Acknowledgements already in the pipe were sent before the kill; they count too.
    while (readAcknowledgement()) { }
    close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own";
    ASSERT_GE(acknowledged, kAcknowledgements);

    auto store = open();
    ASSERT_NE(store, nullptr);
    // The child may have finished a further write that it had no time to acknowledge, so the
    // stored number can be higher.
    EXPECT_GE(store->getInt("k"), acknowledged);
    std::vector<int> lost;
    for (int i = 1; i <= acknowledged; ++i) {
        if (store->getInt("k" + std::to_string(i)) != i) {
            lost.push_back(i);
        }
    }
    // The message is evaluated only when the check fails, so lost.front() is never called on an
    // empty list.
    EXPECT_TRUE(lost.empty()) << lost.size() << " acknowledged writes lost, the first k" << lost.front();
}

// Damage to the file that leaves it a valid database: a value, a key or a checksum changed in
// place (as a flipped byte does), a checksum lost. Each damaged row is found at open and brought
// back from the backup taken at the previous start; the other rows stay as they are.
struct Damage {
    const char* name;
    const char* sql;
};

// Each statement runs through sql(), past the store, so the row's checksum is not brought up to
// date with the change.
class DamagedRowTest : public SqlitePreferencesTest, public testing::WithParamInterface<Damage> { };

TEST_P(DamagedRowTest, IsRestoredFromTheBackup)
{
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        store->setInt("Smallplanes_ClearedLevels", 3);
        store->setInt("other", 9);
    }
    // The first start found no values to back up, so a second one is needed.
    open().reset(); // a start that backs up the two values
    sql(GetParam().sql);

    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("Smallplanes_ClearedLevels"), 3);
    EXPECT_EQ(store->getInt("other"), 9);
    // Only the damaged row counts as restored; the intact one is neither restored nor reset.
    EXPECT_EQ(store->recovery().restored, 1);
    EXPECT_EQ(store->recovery().reset, 0);
    EXPECT_TRUE(Log::capturedContains("1 damaged or lost values restored from the backup"));
    // Reopening shows that the repair was written out: if it lived only in memory, the next start
    // would have to restore the row again.
    store.reset();
    auto again = open(); // the mend reached the file
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getInt("Smallplanes_ClearedLevels"), 3);
    EXPECT_EQ(again->recovery().restored, 0);
}

// 4294967299 is 2^32 + 3, which cut to 32 bits gives the correct 3, so the check has to look at
// the full stored number. In the "Key" case one letter changes, which leaves a row under a name
// that was never saved and the real key missing; together they count as one restored value.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedRowTest,
    testing::Values(
        Damage { "Value", "UPDATE preferences SET value = 127 WHERE key = 'Smallplanes_ClearedLevels'" },
        Damage { "ValueBeyondInt",
            "UPDATE preferences SET value = 4294967299 WHERE key = 'Smallplanes_ClearedLevels'" },
        Damage { "Checksum", "UPDATE preferences SET checksum = checksum + 1 WHERE key = 'other'" },
        Damage { "LostChecksum", "UPDATE preferences SET checksum = NULL WHERE key = 'other'" },
        Damage { "Key",
            "UPDATE preferences SET key = 'Smallplanes_ClearedLevelz' WHERE key = "
            "'Smallplanes_ClearedLevels'" }),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferencesTest, DamagedRowWithoutABackupCopyIsResetAndSaid)
{
    // The temporary store closes at the end of the statement, so the file is complete before it is
    // changed.
    open()->setInt("level", 3);
    std::filesystem::remove(path_.string() + ".backup");
    sql("UPDATE preferences SET value = 127 WHERE key = 'level'");
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->hasKey("level")) << "a damaged value is never used";
    EXPECT_EQ(store->recovery().reset, 1);
    store.reset();
    // Read after closing and directly from the file: the row must have been deleted, not just
    // skipped while loading.
    EXPECT_EQ(scalar("SELECT count(*) FROM preferences"), 0) << "the damaged row is gone from the file";
}

TEST_F(SqlitePreferencesTest, LostStoreIsRefilledFromTheBackup)
{
    open()->setInt("level", 4);
    // This start copies the level to the backup, the only file left after the loop below.
    open().reset();
    // The empty suffix stands for the database itself. The journals may already be gone after a
    // clean close, and removing an absent file is no error.
    for (const char* suffix : { "", "-wal", "-shm" }) {
        std::filesystem::remove(path_.string() + suffix);
    }
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("level"), 4);
    EXPECT_EQ(store->recovery().restored, 1);
}

// Stores saved before rows had checksums keep every value, and are checked from then on.
TEST_F(SqlitePreferencesTest, StoreWrittenWithoutChecksumsKeepsItsValuesAndGetsThem)
{
    sql("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, WITHOUT "
        "ROWID;"
        "INSERT INTO preferences VALUES ('Smallplanes_ClearedLevels', 4), ('Reward2', 1);");
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getInt("Smallplanes_ClearedLevels"), 4);
        EXPECT_EQ(store->getInt("Reward2"), 1);
        // Missing checksums in an old layout must not be taken for damage, so neither count may
        // rise.
        EXPECT_EQ(store->recovery().restored + store->recovery().reset, 0);
    }
    // This also proves that the column was added: without it the query would fail and scalar()
    // would answer -1.
    EXPECT_EQ(scalar("SELECT count(*) FROM preferences WHERE checksum IS NULL"), 0);
    EXPECT_EQ(scalar("PRAGMA user_version"), 1);
    // The store has been opened just once since the table was made, so that one run must have left
    // a backup as well as the checksums.
    sql("UPDATE preferences SET value = 127 WHERE key = 'Smallplanes_ClearedLevels'");
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("Smallplanes_ClearedLevels"), 4)
        << "restored from the backup of the upgraded store";
}

// A store file can hold more than a table: a trigger that undoes every write must not run.
TEST_F(SqlitePreferencesTest, TriggerInTheFileDoesNotRun)
{
    sql("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL, checksum INTEGER)"
        " STRICT, WITHOUT ROWID;"
        "CREATE TRIGGER wipe AFTER INSERT ON preferences BEGIN DELETE FROM preferences; END;");
    // If the trigger ran, this insert would empty the table at once and the level would be missing
    // after the reopen.
    open()->setInt("level", 3);
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("level"), 3);
    EXPECT_EQ(scalar("SELECT value FROM preferences WHERE key = 'level'"), 3);
}

// A child writes batches that set every one of kKeys keys to the batch's number, and halfway
// through batch i acknowledges i (batch i - 1 is committed by then). The kill comes as the parent
// reads an acknowledgement, so it lands in the middle of a batch: the file must hold one whole
// batch, every key with the same value, no older than the one before the last acknowledged.
TEST_F(SqlitePreferencesTest, KilledWriterLeavesEveryBatchWholeOrAbsent)
{
    constexpr int kKeys = 16;
    constexpr int kAcknowledgements = 100;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        auto store = SqlitePreferences::open(path_).store;
        if (!store) {
            _exit(2);
        }
        for (int i = 1; i < 100000000; ++i) {
            {
                // The guard lives in a scope of its own, so batch i is committed at the closing
                // brace, before batch i + 1 begins.
                PreferencesBatch batch(*store);
                for (int k = 0; k < kKeys; ++k) {
                    store->setInt("key" + std::to_string(k), i);
                    // With 16 keys this happens at k = 8, when key0 to key8 are set and key9 to
                    // key15 are still to come.
                    if (k == kKeys / 2
                        && write(pipeEnds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
                        _exit(3);
                    }
                }
            }
        }
        _exit(0);
    }
    // Without this the pipe would stay open after the child's death and the last loop would never
    // end.
    close(pipeEnds[1]);
    int acknowledged = 0;
    const auto readAcknowledgement = [&] {
        int i = 0;
        if (read(pipeEnds[0], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
            return false;
        }
        acknowledged = i;
        return true;
    };
    while (acknowledged < kAcknowledgements && readAcknowledgement()) { }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Numbers sent before the kill may still wait in the pipe, and the newest of them sets the
    // bound for the check.
    while (readAcknowledgement()) { }
    close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own";

    auto store = open();
    ASSERT_NE(store, nullptr);
    const int first = store->getInt("key0");
    // If 100 was the last number read, batch 99 was complete, so 99 is the least that may be
    // found. It can be 100 if that commit finished just before the kill.
    EXPECT_GE(first, acknowledged - 1);
    // Every key is compared with key0, so a file that mixes two batches fails whichever of them is
    // newer. A missing key reads as 0 and fails in the same way.
    for (int k = 1; k < kKeys; ++k) {
        EXPECT_EQ(store->getInt("key" + std::to_string(k)), first) << "key" << k << ": a torn batch";
    }
}

} // namespace
} // namespace fg
