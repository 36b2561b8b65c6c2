#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace fg {

/// Reads whole files that come from outside the program (scenes, prefabs, the catalogue,
/// scenarios) with a bound on their size. Only regular files are read: a directory, a device or a
/// FIFO is refused at once, without blocking on it.
class TextFile {
public:
    /// Reads `file` into `text`. Fails, with `error` saying why, when the file cannot be opened,
    /// is not a regular file, or holds more than `maxBytes` bytes. `error` is a clause to follow
    /// "cannot read FILE: " ("it is larger than LIMITNAME (16 MiB)", "No such file or directory");
    /// it never quotes the contents.
    static bool read(const std::filesystem::path& file, std::size_t maxBytes, std::string_view limitName,
        std::string& text, std::string& error);

    /// "16 MiB", "512 KiB" or "300 bytes": a byte count as a person reads it.
    static std::string describeSize(std::size_t bytes);
};

} // namespace fg
