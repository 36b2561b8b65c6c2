#include "platform/prefs/PreferencesFactory.h"

#include "platform/core/Log.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SqlitePreferences.h"

#include <ctime>
#include <exception>
#include <system_error>

namespace fg {

std::unique_ptr<Preferences> PreferencesFactory::open(const std::string& option)
{
    std::string notice;
    return open(option, notice);
}

std::unique_ptr<Preferences> PreferencesFactory::open(const std::string& option, std::string& notice)
{
    notice.clear();
    try {
        if (option == kMemoryOption) {
            return std::make_unique<MemoryPreferences>();
        }
        if (!option.empty()) {
            return openFile(option, notice);
        }
        const DataFolder::Result folder = DataFolder::userDataDir();
        if (!folder.ok()) {
            return memoryFallback(folder.error);
        }
        return openFile(folder.path / kFileName, notice);
    } catch (const std::exception& e) {
        // Only an allocation failure or a path the library rejects can get here.
        return memoryFallback(std::string("unexpected failure: ") + e.what());
    }
}

std::unique_ptr<Preferences> PreferencesFactory::openFile(
    const std::filesystem::path& path, std::string& notice)
{
    std::error_code ec;
    // A device, a FIFO or a folder is no database; opening one would leave journals beside it.
    if (const auto status = std::filesystem::status(path, ec);
        !ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return memoryFallback(path.string() + " is not a regular file");
    }
    ec.clear();
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            return memoryFallback("cannot create the folder " + folder.string() + " for " + path.string()
                + ": " + ec.message());
        }
    }

    SqlitePreferences::OpenResult result = SqlitePreferences::open(path);
    bool movedAside = false;
    if (result.status == SqlitePreferences::OpenStatus::Corrupt) {
        movedAside = true;
        std::filesystem::path movedTo;
        std::string error;
        if (!moveAside(path, movedTo, error)) {
            return memoryFallback(result.error + "; and it cannot be moved aside: " + error);
        }
        Log::warning("preferences: " + result.error + "; moved it to " + movedTo.string()
            + " and started a fresh store");
        result = SqlitePreferences::open(path);
    }
    if (result.status != SqlitePreferences::OpenStatus::Ok) {
        return memoryFallback(result.error);
    }
    const SqlitePreferences::Recovery& mended = result.store->recovery();
    // A store moved aside with nothing restored in its place lost whatever it held.
    if (mended.reset > 0 || (movedAside && mended.restored == 0)) {
        notice = kResetNotice;
    } else if (mended.restored > 0) {
        notice = kRestoredNotice;
    }
    return std::move(result.store);
}

std::unique_ptr<Preferences> PreferencesFactory::memoryFallback(const std::string& reason)
{
    Log::warning("preferences: " + reason + "; keeping preferences in memory for this session only");
    return std::make_unique<MemoryPreferences>();
}

bool PreferencesFactory::moveAside(
    const std::filesystem::path& path, std::filesystem::path& movedTo, std::string& error)
{
    // Never overwrite an earlier corrupt copy: add a counter when the second is already taken.
    const std::string stem = path.string() + ".corrupt-" + std::to_string(std::time(nullptr));
    std::error_code ec;
    movedTo = stem;
    for (int n = 1;
         std::filesystem::exists(movedTo, ec) || std::filesystem::exists(movedTo.string() + "-wal", ec);
         ++n) {
        movedTo = stem + "-" + std::to_string(n);
    }
    std::filesystem::rename(path, movedTo, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // The journal files travel with the file under SQLite's own naming, so the pair can be opened
    // together later; left behind, they would be replayed into the fresh store.
    for (const char* suffix : { "-wal", "-shm" }) {
        const std::filesystem::path journal = path.string() + suffix;
        if (std::filesystem::exists(journal, ec)) {
            std::filesystem::rename(journal, movedTo.string() + suffix, ec);
            if (ec) {
                error = "cannot move " + journal.string() + ": " + ec.message();
                return false;
            }
        }
    }
    return true;
}

} // namespace fg
