/*
 * Serves preferences from an in-memory copy and carries each change over to a SQLite file. Opening
 * runs connect, which checks the file and prepares the statements, then load, which fills copy_. A
 * change goes to copy_ first; setInt then writes its single row directly, or, when older changes
 * are pending, lets catchUp write them all in one transaction, which deleteAll and commitBatch
 * reach through save. Pending work lives in unsaved_, clearUnsaved_ and rewriteAll_; catchUp
 * resets them only after a commit, so a failed write stays queued.
 */
#include "platform/prefs/SqlitePreferences.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

#include <climits>
#include <utility>

namespace fg {
namespace {

// An existing table of this name is left as it is, whatever its columns; a mismatch shows up when
// connect prepares its statements.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS preferences ("
                                     "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL"
                                     ") STRICT, WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                                "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

std::string quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

std::string describe(sqlite3* db, int rc)
{
    // The connection's message is more precise ("no such column: ...") when it belongs to rc.
    if (db && (sqlite3_extended_errcode(db) & 0xff) == (rc & 0xff)) {
        return sqlite3_errmsg(db);
    }
    return sqlite3_errstr(rc);
}

// PreferencesFactory moves a Corrupt file aside, so only codes that blame the contents belong
// there; a lock or a full disk gives Unavailable. The low byte of an extended code is its primary
// code, so the variants of SQLITE_CORRUPT match as well.
SqlitePreferences::OpenStatus classify(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return SqlitePreferences::OpenStatus::Corrupt;
    default:
        return SqlitePreferences::OpenStatus::Unavailable;
    }
}

// Runs a statement that must finish without rows (a transaction verb, a delete); leaves it reusable.
int run(sqlite3_stmt* statement)
{
    int rc = sqlite3_step(statement);
    // Without the reset the statement could stay active and hold its locks. The code from the step
    // is already in rc.
    sqlite3_reset(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace

struct SqlitePreferences::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* clear = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection()
    {
        // Statements are finalized before their connection is closed. Finalizing null does
        // nothing, so a connection that was only half set up goes the same way.
        for (sqlite3_stmt* statement : { upsert, clear, begin, commit, rollback }) {
            sqlite3_finalize(statement);
        }
        sqlite3_close_v2(db);
    }
};

SqlitePreferences::SqlitePreferences(std::filesystem::path path)
    : path_(std::move(path))
{
}

// Changes of a batch that is still open count as unsaved, so they are written here too, without
// waiting for commitBatch.
SqlitePreferences::~SqlitePreferences()
{
    if (!hasUnsavedChanges()) {
        return;
    }
    std::string error;
    if (!catchUp(error)) {
        Log::warning("preferences: changes since the last failed write are lost; could not save them to "
            + path_.string() + " (" + error + ")");
    }
}

SqlitePreferences::OpenResult SqlitePreferences::open(const std::filesystem::path& path)
{
    OpenResult result;
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<SqlitePreferences> store(new SqlitePreferences(path));
    store->connection_ = connect(path, result.status, result.error);
    if (!store->connection_ || !store->load(result.status, result.error)) {
        return result;
    }
    result.status = OpenStatus::Ok;
    result.store = std::move(store);
    return result;
}

std::unique_ptr<SqlitePreferences::Connection> SqlitePreferences::connect(
    const std::filesystem::path& path, OpenStatus& status, std::string& error)
{
    auto connection = std::make_unique<Connection>();
    // The message is built while the connection still exists, because describe reads from it; the
    // connection is closed when connect returns.
    const auto fail = [&](int rc, std::string_view doing) -> std::unique_ptr<Connection> {
        status = classify(rc);
        error = path.string() + ": " + std::string(doing) + ": " + describe(connection->db, rc);
        return nullptr;
    };

    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path.c_str(), &connection->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        return fail(rc, "cannot open");
    }
    sqlite3_extended_result_codes(connection->db, 1);
    // SQLite may open a write-protected file read-only and still report success, so this has to be
    // asked separately.
    if (sqlite3_db_readonly(connection->db, "main") == 1) {
        status = OpenStatus::Unavailable;
        error = path.string() + ": the file is read-only";
        return nullptr;
    }
    sqlite3_busy_timeout(connection->db, kBusyTimeoutMs);

    // Reads the single text row a pragma answers with; the first access to the file happens here,
    // so a file that is not a database fails on the first pragma.
    const auto pragma = [&](const char* sql, std::string& answer) {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(connection->db, sql, -1, &statement, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(statement);
            if (code == SQLITE_ROW) {
                // The text is valid only until the statement is finalized, hence the copy into
                // answer.
                const unsigned char* text = sqlite3_column_text(statement, 0);
                answer = text ? reinterpret_cast<const char*>(text) : "";
                code = SQLITE_OK;
            } else if (code == SQLITE_DONE) {
                code = SQLITE_OK;
            }
        }
        sqlite3_finalize(statement);
        return code;
    };

    // Nothing below writes to the file until it has passed the checks, so a file that is moved
    // aside as corrupt keeps its exact bytes.
    std::string answer;
    // The argument 1 stops the check at the first problem. Damage can be reported as a row while
    // the call itself succeeds, so both the code and the answer are tested.
    if ((rc = pragma("PRAGMA quick_check(1)", answer)) != SQLITE_OK) {
        return fail(rc, "cannot check the database");
    }
    if (answer != "ok") {
        status = OpenStatus::Corrupt;
        for (char& c : answer) {
            c = c == '\n' ? ' ' : c;
        }
        error = path.string() + ": the integrity check failed: " + answer;
        return nullptr;
    }

    if ((rc = sqlite3_exec(connection->db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return fail(rc, "cannot create the preferences table");
    }
    // Preparing compiles against the schema, so the table must exist by now. BEGIN IMMEDIATE takes
    // the write lock at once, so a lock held by another connection fails the transaction at its
    // start and not halfway through the rows.
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        { kUpsert, &connection->upsert },
        { "DELETE FROM preferences", &connection->clear },
        { "BEGIN IMMEDIATE", &connection->begin },
        { "COMMIT", &connection->commit },
        { "ROLLBACK", &connection->rollback },
    };
    for (const auto& [sql, statement] : statements) {
        rc = sqlite3_prepare_v3(connection->db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK) {
            // A table of that name made by something else (other columns, no unique key).
            if ((rc & 0xff) == SQLITE_ERROR) {
                status = OpenStatus::Corrupt;
                error = path.string()
                    + ": the preferences table has an unexpected layout: " + describe(connection->db, rc);
                return nullptr;
            }
            return fail(rc, "cannot prepare a statement");
        }
    }
    if ((rc = pragma("PRAGMA journal_mode = WAL", answer)) != SQLITE_OK) {
        return fail(rc, "cannot switch to a write-ahead log");
    }
    // In WAL mode a commit is complete once its frames are written to the -wal file; NORMAL skips
    // the fsync at each commit, so a killed process never loses a write that returned (the data is
    // in the OS page cache) and only a power cut may roll back the last commits, never corrupt the
    // file. Without WAL (a file system that cannot share memory), FULL gives the same guarantee.
    const bool wal = answer == "wal";
    if (!wal) {
        Log::warning("preferences: " + path.string() + " cannot use a write-ahead log (journal mode " + answer
            + "); every write will be synced to disk instead");
    }
    rc = sqlite3_exec(connection->db, wal ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL",
        nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return fail(rc, "cannot set the sync mode");
    }
    return connection;
}

bool SqlitePreferences::load(OpenStatus& status, std::string& error)
{
    sqlite3* db = connection_->db;
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM preferences", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        status = (rc & 0xff) == SQLITE_ERROR ? OpenStatus::Corrupt : classify(rc);
        error = path_.string() + ": cannot read the preferences table: " + describe(db, rc);
        return false;
    }
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const std::string_view key(
            keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const sqlite3_int64 value = sqlite3_column_int64(select, 1);
        // The column read converts other types to a number, so the type is tested as well as the
        // range: 2147483648 is an integer but one above INT_MAX, and is skipped.
        if (sqlite3_column_type(select, 1) != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
            const auto* valueText = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            Log::warning("preferences: " + path_.string() + ": ignoring key " + quoted(key) + ", its value "
                + quoted(valueText ? valueText : "NULL")
                + " is not a 32-bit integer (it stays in the file until the key is written)");
            continue;
        }
        // Goes straight to copy_, so a loaded key is not marked as unsaved and is not written
        // back.
        copy_.setInt(key, static_cast<int>(value));
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        status = classify(rc);
        error = path_.string() + ": cannot read the stored values: " + describe(db, rc);
        return false;
    }
    return true;
}

// Commits by itself when setInt calls it; called from catchUp, it joins the transaction already
// open there.
bool SqlitePreferences::writeOne(std::string_view key, int value, std::string& error)
{
    // The bind call takes the length as an int, and a larger size would not survive the cast.
    if (key.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "the key is too long";
        return false;
    }
    sqlite3_stmt* upsert = connection_->upsert;
    // An empty view may carry a null pointer, which SQLite would store as NULL instead of "".
    sqlite3_bind_text(upsert, 1, key.data() ? key.data() : "", static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, value);
    const int rc = run(upsert);
    // SQLITE_STATIC makes SQLite keep the caller's pointer, which may not outlive this call, so
    // the binding is dropped.
    sqlite3_clear_bindings(upsert);
    if (rc != SQLITE_OK) {
        error = describe(connection_->db, rc);
        return false;
    }
    return true;
}

bool SqlitePreferences::needsCatchUp() const
{
    return !connection_ || hasUnsavedChanges();
}

// Brings the file up to date with copy_ in one transaction, reconnecting first if the connection
// was dropped. Expects error to be empty on entry; on failure all pending marks stay set for the
// next attempt.
bool SqlitePreferences::catchUp(std::string& error)
{
    if (!connection_) {
        // A -wal the lost file left behind is not replayed: SQLite drops it when the database
        // file it meets is empty.
        OpenStatus status = OpenStatus::Ok;
        connection_ = connect(path_, status, error);
        if (!connection_) {
            return false;
        }
    }

    int rc = run(connection_->begin);
    if (rc != SQLITE_OK) {
        error = describe(connection_->db, rc);
        return false;
    }
    // The delete comes before the rows because deleteAll empties unsaved_, so the keys in it were
    // set later. In a batch of a = 1, deleteAll, b = 2, only b is marked: the table is cleared,
    // then b is written. A full rewrite clears too, so rows found in a replacement file do not
    // survive.
    if (clearUnsaved_ || rewriteAll_) {
        rc = run(connection_->clear);
    }
    if (rewriteAll_) {
        for (auto it = copy_.values().begin(); rc == SQLITE_OK && it != copy_.values().end(); ++it) {
            rc = writeOne(it->first, it->second, error) ? SQLITE_OK : SQLITE_ERROR;
        }
    } else {
        // Only keys are queued and the value is read now, so a key set three times in a batch is
        // written once, with its last value.
        for (auto it = unsaved_.begin(); rc == SQLITE_OK && it != unsaved_.end(); ++it) {
            rc = writeOne(*it, copy_.getInt(*it), error) ? SQLITE_OK : SQLITE_ERROR;
        }
    }
    if (rc == SQLITE_OK) {
        rc = run(connection_->commit);
    }
    if (rc != SQLITE_OK) {
        // A failed writeOne has already filled in the message, and its SQLITE_ERROR is just a
        // marker. For other failures the text must be fetched before the rollback replaces it.
        if (error.empty()) {
            error = describe(connection_->db, rc);
        }
        // The result is ignored: after some errors SQLite has already rolled back by itself, and
        // this then fails without effect.
        run(connection_->rollback);
        return false;
    }
    unsaved_.clear();
    clearUnsaved_ = false;
    rewriteAll_ = false;
    return true;
}

// On POSIX systems an open handle stays attached to a removed or renamed file, so writes could
// succeed without reaching path_. If SQLite cannot answer the question, the file counts as still
// in place.
void SqlitePreferences::dropConnectionIfMoved()
{
    int moved = 0;
    if (!connection_
        || sqlite3_file_control(connection_->db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK
        || !moved) {
        return;
    }
    Log::warning("preferences: " + path_.string()
        + " was removed or replaced while in use; writing a new file with every value");
    // Only closes; catchUp opens the path again when it finds no connection. Until a commit
    // succeeds, rewriteAll_ keeps the full rewrite pending.
    connection_.reset();
    rewriteAll_ = true;
}

void SqlitePreferences::setInt(std::string_view key, int value)
{
    // Memory changes first, so getInt returns the new value even if the file cannot be written.
    copy_.setInt(key, value);
    if (batchDepth_ > 0) {
        // The lookup works on the view, so no string is built for a key that is already marked.
        if (unsaved_.find(key) == unsaved_.end()) {
            unsaved_.emplace(key);
        }
        return;
    }
    // Must run before needsCatchUp, whose answer changes when the connection is dropped.
    dropConnectionIfMoved();
    std::string error;
    bool ok = false;
    if (needsCatchUp()) {
        if (unsaved_.find(key) == unsaved_.end()) {
            unsaved_.emplace(key);
        }
        ok = catchUp(error);
    } else {
        ok = writeOne(key, value, error);
        if (!ok) {
            unsaved_.emplace(key);
        }
    }
    if (ok) {
        reportSuccess();
    } else {
        reportFailure("key " + quoted(key), error);
    }
}

void SqlitePreferences::deleteAll()
{
    copy_.deleteAll();
    // The erase overrides earlier unsaved writes; kept marks would bring those keys back as rows
    // after the delete.
    unsaved_.clear();
    clearUnsaved_ = true;
    if (batchDepth_ == 0) {
        save("the erase of every key");
    }
}

void SqlitePreferences::commitBatch()
{
    // A surplus commit at depth 0 is ignored. With two nested batches the first commit lowers the
    // depth from 2 to 1 and returns, and the second reaches 0 and saves.
    if (batchDepth_ == 0 || --batchDepth_ > 0) {
        return;
    }
    if (hasUnsavedChanges()) {
        save("a batch of " + std::to_string(unsaved_.size()) + " keys");
    }
}

// Writes every change held in memory in one transaction.
void SqlitePreferences::save(std::string_view what)
{
    dropConnectionIfMoved();
    std::string error;
    if (catchUp(error)) {
        reportSuccess();
    } else {
        reportFailure(what, error);
    }
}

void SqlitePreferences::reportSuccess()
{
    // A failure leaves changes pending, so the next success came through catchUp, which wrote them
    // all; the message can therefore speak of every value.
    if (failing_) {
        Log::info("preferences: saving to " + path_.string() + " works again; every value is saved");
    }
    failing_ = false;
}

void SqlitePreferences::reportFailure(std::string_view what, const std::string& error)
{
    // Three failed writes in a row log one warning; the next comes only after a success has
    // cleared failing_.
    if (!failing_) {
        Log::warning("preferences: could not save " + std::string(what) + " to " + path_.string() + " ("
            + error + "); keeping it in memory and retrying with the next write");
    }
    failing_ = true;
}

} // namespace fg
