#pragma once

#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/core/StringKeyHash.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

namespace fg {

/// Preferences in one SQLite database file (WAL journal), table `preferences(key TEXT PRIMARY KEY,
/// value INTEGER)`. Every value is loaded into memory at open, so reads never touch the file; every
/// `setInt` and `deleteAll` is committed before it returns, except inside a batch, whose changes
/// are committed together by the outermost `commitBatch`.
///
/// A write that fails (disk full, file locked by another program) logs one warning, keeps the value
/// in memory and is retried together with the next write; values still unsaved when the store is
/// destroyed get a final attempt. When the file is removed or replaced while open, the next write
/// stores every value held in memory in the file now at that path (a new one if there is none).
class SqlitePreferences final : public Preferences {
public:
    /// How long a write waits for another connection's lock before it counts as failed, ms.
    static constexpr int kBusyTimeoutMs = 100;

    enum class OpenStatus {
        Ok,
        Corrupt, ///< The file is not a database, fails its integrity check or has a foreign layout.
        Unavailable, ///< The file cannot be opened for writing (missing folder, read-only, locked, ...).
    };

    struct OpenResult {
        std::unique_ptr<SqlitePreferences> store; ///< Set when `status` is Ok.
        OpenStatus status = OpenStatus::Unavailable;
        std::string error; ///< Names the file and what is wrong with it; empty when Ok.
    };

    /// Opens the database at `path`, creating it when missing (its folder must exist), and loads
    /// every value. Rows whose value is not a 32-bit integer are skipped with a warning and left in
    /// the file until that key is written again.
    static OpenResult open(const std::filesystem::path& path);

    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    int getInt(std::string_view key) const override { return copy_.getInt(key); }
    void setInt(std::string_view key, int value) override;
    bool hasKey(std::string_view key) const override { return copy_.hasKey(key); }
    void deleteAll() override;
    void beginBatch() override { ++batchDepth_; }
    void commitBatch() override;

    const std::filesystem::path& path() const { return path_; }
    /// True while a change made in memory has not reached the file (after a failed write).
    bool hasUnsavedChanges() const { return !unsaved_.empty() || clearUnsaved_ || rewriteAll_; }

private:
    struct Connection;
    using KeySet = std::unordered_set<std::string, StringKeyHash, std::equal_to<>>;

    explicit SqlitePreferences(std::filesystem::path path);

    static std::unique_ptr<Connection> connect(
        const std::filesystem::path& path, OpenStatus& status, std::string& error);
    bool load(OpenStatus& status, std::string& error);
    bool writeOne(std::string_view key, int value, std::string& error);
    bool catchUp(std::string& error);
    bool needsCatchUp() const;
    void dropConnectionIfMoved();
    void save(std::string_view what);
    void reportSuccess();
    void reportFailure(std::string_view what, const std::string& error);

    std::filesystem::path path_;
    std::unique_ptr<Connection> connection_;
    MemoryPreferences copy_;
    KeySet unsaved_; // keys whose latest value failed to reach the file
    bool clearUnsaved_ = false; // a deleteAll has not reached the file
    bool rewriteAll_ = false; // the file was lost: write the whole copy to a new one
    bool failing_ = false; // the last write failed (warn once per run of failures)
    int batchDepth_ = 0; // batches open; changes made inside one wait in unsaved_ for its commit
};

} // namespace fg
