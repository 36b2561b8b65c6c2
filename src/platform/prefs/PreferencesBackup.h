#pragma once

#include "platform/prefs/MemoryPreferences.h"

#include <filesystem>
#include <string>

struct sqlite3;

namespace fg {

/// The copy of the preference database taken at each start, from which damaged or lost rows are
/// restored. It is a database of the same layout, written whole to a temporary file and renamed
/// over the old copy, so a crash while copying leaves the previous backup in place.
class PreferencesBackup {
public:
    /// Where the backup of the store at `store` lives: `<store>.backup`.
    static std::filesystem::path pathFor(const std::filesystem::path& store);

    /// Copies the open database `source` to `backup`. False, with `error`, when it cannot.
    static bool write(sqlite3* source, const std::filesystem::path& backup, std::string& error);

    /// Reads every row of `backup` whose checksum holds into `rows`. False when there is no
    /// usable backup (missing, damaged beyond reading, a foreign file); `rows` is then empty.
    static bool read(const std::filesystem::path& backup, MemoryPreferences& rows);
};

} // namespace fg
