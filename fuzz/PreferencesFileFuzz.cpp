// Feeds arbitrary bytes to the preference store as its database file and, after the first byte
// that tells where the split falls, as the backup beside it. The store must open (or fall back to
// memory), answer every read, take a write and reopen with that write, whatever the files hold;
// nothing may crash, hang, leak or trip a sanitizer.
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/PreferencesFactory.h"
#include "platform/prefs/SqlitePreferences.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

const std::filesystem::path& folder()
{
    static const std::filesystem::path made = [] {
        fg::Log::setStderr(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "fg-prefs-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        return std::filesystem::path(pattern);
    }();
    return made;
}

void write(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path store = folder() / "prefs.db";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ec)) {
        std::filesystem::remove_all(entry.path(), ec);
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.empty()
        ? 0
        : std::min<std::size_t>(bytes.size() - 1, static_cast<unsigned char>(bytes[0]) * bytes.size() / 256);
    if (!bytes.empty()) {
        write(store, bytes.substr(1, split));
        write(store.string() + ".backup", bytes.substr(1 + split));
    }

    std::string notice;
    bool onFile = false;
    {
        auto prefs = fg::PreferencesFactory::open(store.string(), notice);
        // A store that fell back to memory (the folder or file could not be used) keeps nothing.
        onFile = dynamic_cast<fg::SqlitePreferences*>(prefs.get()) != nullptr;
        (void)prefs->getInt("Smallplanes_ClearedLevels");
        (void)prefs->hasKey("Reward2");
        prefs->setInt("fuzz", 7);
    }
    auto reopened = fg::PreferencesFactory::open(store.string(), notice);
    if (onFile && reopened->getInt("fuzz") != 7) {
        __builtin_trap(); // an acknowledged write was lost
    }
    fg::Log::clearCaptured();
    return 0;
}
