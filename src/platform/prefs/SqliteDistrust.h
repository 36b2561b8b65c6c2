#pragma once

struct sqlite3;

namespace fg {

/// Settings for a connection to a database file that came from outside the program (the store
/// and its backup may have been damaged or replaced): nothing its schema holds runs code. Triggers
/// and views are off, schema functions are untrusted, and defensive mode forbids writes that could
/// corrupt the file on purpose.
class SqliteDistrust {
public:
    static void apply(sqlite3* db);
};

} // namespace fg
