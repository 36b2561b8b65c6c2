#pragma once

#include <cstdint>
#include <string_view>

namespace fg {

/// The checksum stored beside each row of the preference database, so that a row whose key or
/// value bytes were changed by damage to the file is told from a row the game wrote.
class PreferencesRowChecksum {
public:
    /// PRAGMA user_version of a database in which every row carries a checksum. Stores written
    /// before checksums existed have 0 and their rows are taken as they are, then rewritten.
    static constexpr int kChecksummedVersion = 1;

    /// 64-bit FNV-1a over a format tag, the key's bytes and the value's four bytes.
    static std::int64_t of(std::string_view key, int value);
};

} // namespace fg
