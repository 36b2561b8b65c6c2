/*
 * Keeps a second copy of a preference database and reads rows back out of it. Writing fills a
 * temporary file through SQLite's backup interface and only a finished copy is renamed to the
 * backup path. Reading opens the file read-only, applies SqliteDistrust before the first query,
 * and hands on just the rows whose value fits an int and whose checksum agrees.
 */
#include "platform/prefs/PreferencesBackup.h"

#include "platform/prefs/PreferencesRowChecksum.h"
#include "platform/prefs/SqliteDistrust.h"

#include <sqlite3.h>

#include <climits>
#include <system_error>

namespace fg {

std::filesystem::path PreferencesBackup::pathFor(const std::filesystem::path& store)
{
    return store.string() + ".backup";
}

bool PreferencesBackup::write(sqlite3* source, const std::filesystem::path& backup, std::string& error)
{
    const std::filesystem::path temporary = backup.string() + ".tmp";
    std::error_code ec;
    // A temporary left by an interrupted run would otherwise be opened as an existing database.
    // When there is none, remove does nothing.
    std::filesystem::remove(temporary, ec);
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* job = sqlite3_backup_init(copy, "main", source, "main");
        if (job) {
            // A page count of -1 copies everything in one call, and success is then SQLITE_DONE,
            // which the next line folds into SQLITE_OK.
            rc = sqlite3_backup_step(job, -1);
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
            // The job must be finished even after a failed step, since this releases it; the first
            // failure is the one kept.
            const int finish = sqlite3_backup_finish(job);
            rc = rc == SQLITE_OK ? finish : rc;
        } else {
            // A failed init leaves its error on the destination connection, not on the source.
            rc = sqlite3_errcode(copy);
        }
    }
    // The copy keeps no write-ahead log: it is read alone, possibly from a read-only folder.
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(copy, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close below.
        error = copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc);
    }
    sqlite3_close_v2(copy);
    if (rc != SQLITE_OK) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, backup, ec);
    if (ec) {
        error = ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

bool PreferencesBackup::read(const std::filesystem::path& backup, MemoryPreferences& rows)
{
    rows.deleteAll();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(backup, ec)) {
        return false;
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    bool ok = sqlite3_open_v2(backup.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    if (ok) {
        SqliteDistrust::apply(db);
    }
    int version = 0;
    if (ok) {
        sqlite3_stmt* pragma = nullptr;
        ok = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &pragma, nullptr) == SQLITE_OK
            && sqlite3_step(pragma) == SQLITE_ROW;
        version = ok ? sqlite3_column_int(pragma, 0) : 0;
        sqlite3_finalize(pragma);
    }
    // A table without a checksum column fails here, so such a file gives no rows at all.
    ok = ok
        && sqlite3_prepare_v2(db, "SELECT key, value, checksum FROM preferences", -1, &select, nullptr)
            == SQLITE_OK;
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const std::string_view key(
            text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const sqlite3_int64 value = sqlite3_column_int64(select, 1);
        if (sqlite3_column_type(select, 1) != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
            continue;
        }
        // A row without a checksum counts only in a database of version 0; from version 1 on, a
        // NULL there rejects the row.
        const bool unchecked = sqlite3_column_type(select, 2) == SQLITE_NULL;
        const bool holds = unchecked
            ? version < PreferencesRowChecksum::kChecksummedVersion
            : sqlite3_column_int64(select, 2) == PreferencesRowChecksum::of(key, static_cast<int>(value));
        if (holds) {
            rows.setInt(key, static_cast<int>(value));
        }
    }
    // A scan that stops on an error, not at the end of the table, discards the rows already read
    // too.
    ok = ok && rc == SQLITE_DONE;
    sqlite3_finalize(select);
    sqlite3_close_v2(db);
    if (!ok) {
        rows.deleteAll();
    }
    return ok;
}

} // namespace fg
