/*
 * Holds the memory store and the SQLite store to one contract: the same parameterised tests run
 * against each, through the common Preferences interface. Backend supplies a function that makes
 * the store, and the fixture calls it afresh for every test in a temporary folder of its own. A
 * separate test covers what only a file can do, which is to give back the values after closing and
 * reopening.
 */
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/PreferencesBatch.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fg {
namespace {

// Keys that trip naive storage: SQL quoting, non-ASCII text, an embedded NUL (distinct from its
// prefix), the empty key, and one far longer than any page.
const std::vector<std::string> kAwkwardKeys = {
    "",
    "it's",
    "say \"hi\"",
    "x'); DROP TABLE preferences; --",
    "höhe",
    "飛行機 ✈",
    std::string("a\0b", 3),
    "a",
    std::string(20000, 'k'),
};

// There are as many values as awkward keys and no two are equal, so two keys that share a slot
// show up as a wrong value. For example, "a\0b" gets INT_MIN + 1 and its prefix "a" gets INT_MAX -
// 1.
const std::vector<int> kValues = { 0, 1, -1, -123456, INT_MIN, INT_MAX, INT_MIN + 1, INT_MAX - 1, 42 };

struct Backend {
    const char* name;
    std::function<std::unique_ptr<Preferences>(const TempFolder&)> make;
};

class PreferencesContractTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder_.path().empty());
        store_ = GetParam().make(folder_);
        ASSERT_NE(store_, nullptr);
    }

    // The folder is declared before the store, so the store is destroyed first and closes its file
    // while the folder is still there.
    TempFolder folder_;
    std::unique_ptr<Preferences> store_;
};

TEST_P(PreferencesContractTest, AbsentKeyReadsZeroAndIsNotPresent)
{
    EXPECT_EQ(store_->getInt("missing"), 0);
    EXPECT_FALSE(store_->hasKey("missing"));
}

TEST_P(PreferencesContractTest, OverwriteKeepsTheLatestValue)
{
    store_->setInt("score", 10);
    store_->setInt("score", -7);
    EXPECT_EQ(store_->getInt("score"), -7);
}

TEST_P(PreferencesContractTest, StoredZeroCountsAsPresent)
{
    // A stored 0 reads the same as a missing key, so only hasKey can tell them apart. "zer" checks
    // that a mere prefix does not match.
    store_->setInt("zero", 0);
    EXPECT_TRUE(store_->hasKey("zero"));
    EXPECT_FALSE(store_->hasKey("zer"));
}

TEST_P(PreferencesContractTest, EveryKeyKeepsItsOwnValueAcrossTheIntRange)
{
    // All keys are written before any is read, so a later write that lands on an earlier key is
    // caught.
    for (std::size_t i = 0; i < kAwkwardKeys.size(); ++i) {
        store_->setInt(kAwkwardKeys[i], kValues[i % kValues.size()]);
    }
    for (std::size_t i = 0; i < kAwkwardKeys.size(); ++i) {
        EXPECT_TRUE(store_->hasKey(kAwkwardKeys[i])) << "key #" << i;
        EXPECT_EQ(store_->getInt(kAwkwardKeys[i]), kValues[i % kValues.size()]) << "key #" << i;
    }
}

TEST_P(PreferencesContractTest, DeleteAllErasesEveryKeyAndTheStoreStaysUsable)
{
    store_->setInt("a", 1);
    store_->setInt("b", 2);
    store_->deleteAll();
    EXPECT_FALSE(store_->hasKey("a"));
    EXPECT_EQ(store_->getInt("b"), 0);
    store_->setInt("a", 3);
    EXPECT_EQ(store_->getInt("a"), 3);
}

TEST_P(PreferencesContractTest, WritesInsideABatchAreReadBackAtOnce)
{
    {
        PreferencesBatch outer(*store_);
        store_->setInt("a", 1);
        {
            PreferencesBatch inner(*store_);
            store_->setInt("b", 2);
        }
        // The erase also covers "b", although its inner batch has already ended. Of the four
        // writes only "c" and "d", made after the erase, may remain at the end.
        store_->deleteAll();
        store_->setInt("c", 3);
        EXPECT_FALSE(store_->hasKey("a"));
        EXPECT_EQ(store_->getInt("c"), 3);
    }
    store_->setInt("d", 4);
    EXPECT_FALSE(store_->hasKey("b"));
    EXPECT_EQ(store_->getInt("c"), 3);
    EXPECT_EQ(store_->getInt("d"), 4);
}

INSTANTIATE_TEST_SUITE_P(Backends, PreferencesContractTest,
    testing::Values(Backend { "Memory",
                        [](const TempFolder&) -> std::unique_ptr<Preferences> {
                            return std::make_unique<MemoryPreferences>();
                        } },
        Backend { "Sqlite",
            [](const TempFolder& folder) -> std::unique_ptr<Preferences> {
                return SqlitePreferences::open(folder / "prefs.db").store;
            } }),
    [](const testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

TEST(SqlitePreferencesPersistenceTest, ReopenedStoreHoldsExactlyTheCommittedValues)
{
    TempFolder folder;
    const auto path = folder / "prefs.db";
    {
        auto store = SqlitePreferences::open(path).store;
        ASSERT_NE(store, nullptr);
        // The erase comes before the other writes, so it has to reach the file without taking them
        // along.
        store->setInt("erased", 5);
        store->deleteAll();
        for (std::size_t i = 0; i < kAwkwardKeys.size(); ++i) {
            // Each key is first set to 1 and then overwritten, so the reopened store must show the
            // later of two writes.
            store->setInt(kAwkwardKeys[i], 1);
            store->setInt(kAwkwardKeys[i], kValues[i % kValues.size()]);
        }
    }
    auto reopened = SqlitePreferences::open(path).store;
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(reopened->hasKey("erased"));
    for (std::size_t i = 0; i < kAwkwardKeys.size(); ++i) {
        EXPECT_TRUE(reopened->hasKey(kAwkwardKeys[i])) << "key #" << i;
        EXPECT_EQ(reopened->getInt(kAwkwardKeys[i]), kValues[i % kValues.size()]) << "key #" << i;
    }
}

} // namespace
} // namespace fg
