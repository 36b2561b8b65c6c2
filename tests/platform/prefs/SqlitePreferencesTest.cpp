#include "platform/prefs/SqlitePreferences.h"
#include "platform/prefs/PreferencesBatch.h"
#include "support/TempFolder.h"
#include "platform/core/Log.h"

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
        sqlite3_int64 value = -1;
        if (sqlite3_open(path_.c_str(), &db) == SQLITE_OK
            && sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return value;
    }

    TempFolder folder_;
    std::filesystem::path path_ = folder_ / "prefs.db";
};

// Another connection holding the write lock makes every write of the store fail with "busy".
class WriteLock {
public:
    explicit WriteLock(const std::filesystem::path& path)
    {
        sqlite3_open(path.c_str(), &db_);
        held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLock() { release(); }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    bool held() const { return held_; }
    void release()
    {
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

class RemovedFileTest : public SqlitePreferencesTest, public testing::WithParamInterface<bool> { };

TEST_P(RemovedFileTest, NextWriteCreatesANewFileWithEveryValue)
{
    const bool journalsToo = GetParam();
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("a", 1);
    store->setInt("c", 3);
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
    if (child == 0) {
        close(pipeEnds[0]);
        auto store = SqlitePreferences::open(path_).store;
        if (!store) {
            _exit(2);
        }
        for (int i = 1; i < 100000000; ++i) {
            store->setInt("k" + std::to_string(i), i);
            store->setInt("k", i);
            if (write(pipeEnds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
                _exit(3);
            }
        }
        _exit(0);
    }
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
    // Acknowledgements already in the pipe were sent before the kill; they count too.
    while (readAcknowledgement()) { }
    close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own";
    ASSERT_GE(acknowledged, kAcknowledgements);

    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_GE(store->getInt("k"), acknowledged);
    std::vector<int> lost;
    for (int i = 1; i <= acknowledged; ++i) {
        if (store->getInt("k" + std::to_string(i)) != i) {
            lost.push_back(i);
        }
    }
    EXPECT_TRUE(lost.empty()) << lost.size() << " acknowledged writes lost, the first k" << lost.front();
}

// A child writes batches that set every one of kKeys keys to the batch's number and acknowledges
// each committed batch. Killed at an arbitrary point, even in the middle of a batch, it must leave
// one whole batch in the file: every key with the same value, at least the last acknowledged one.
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
                PreferencesBatch batch(*store);
                for (int k = 0; k < kKeys; ++k) {
                    store->setInt("key" + std::to_string(k), i);
                }
            }
            if (write(pipeEnds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
                _exit(3);
            }
        }
        _exit(0);
    }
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
    while (readAcknowledgement()) { }
    close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own";

    auto store = open();
    ASSERT_NE(store, nullptr);
    const int first = store->getInt("key0");
    EXPECT_GE(first, acknowledged);
    for (int k = 1; k < kKeys; ++k) {
        EXPECT_EQ(store->getInt("key" + std::to_string(k)), first) << "key" << k << ": a torn batch";
    }
}

} // namespace
} // namespace fg
