#include "platform/prefs/SqliteDistrust.h"

#include <sqlite3.h>

namespace fg {

void SqliteDistrust::apply(sqlite3* db)
{
    // A trigger in the file could undo or redirect every write, a view could loop without end.
    const int off[]
        = { SQLITE_DBCONFIG_ENABLE_TRIGGER, SQLITE_DBCONFIG_ENABLE_VIEW, SQLITE_DBCONFIG_TRUSTED_SCHEMA };
    for (const int option : off) {
        sqlite3_db_config(db, option, 0, nullptr);
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

} // namespace fg
