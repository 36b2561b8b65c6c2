#pragma once

#include "platform/prefs/Preferences.h"

#include <filesystem>
#include <memory>
#include <string>

namespace fg {

/// Picks and opens the store the game runs with, from the `--prefs` command-line value.
class PreferencesFactory {
public:
    static constexpr const char* kMemoryOption = "memory";
    static constexpr const char* kFileName = "prefs.db";

    /// `option`: "memory" for a store that lives only as long as the process; a file path for a
    /// SQLite store at that path (missing folders are created); empty for `prefs.db` in the user
    /// data folder (see DataFolder). Never fails and never throws: a corrupt database file is moved
    /// aside to `<path>.corrupt-<unix seconds>` (its -wal and -shm with it) and a fresh store is
    /// started at the same path; when no file can be written, the store falls back to memory. Both
    /// log a warning.
    static std::unique_ptr<Preferences> open(const std::string& option);
    /// The same, and when saved progress had to be restored from the backup or was reset (damaged
    /// rows, a corrupt or lost file), `notice` gets a short sentence for the player; else "".
    static std::unique_ptr<Preferences> open(const std::string& option, std::string& notice);

    static constexpr const char* kRestoredNotice = "Your saved progress was damaged and has been restored.";
    static constexpr const char* kResetNotice
        = "Your saved progress was damaged and could not all be restored; some of it was reset.";

private:
    static std::unique_ptr<Preferences> openFile(const std::filesystem::path& path, std::string& notice);
    static std::unique_ptr<Preferences> memoryFallback(const std::string& reason);
    static bool moveAside(
        const std::filesystem::path& path, std::filesystem::path& movedTo, std::string& error);
};

} // namespace fg
