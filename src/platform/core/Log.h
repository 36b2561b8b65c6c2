#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

enum class LogLevel { Debug, Info, Warning, Error };

/// The platform's plain text log: one line per message, to stderr and to a log file.
/// Every line is also kept in a capture buffer (the newest `kCaptureLimit` lines) so that
/// tests and the scenario runner can ask what was logged since the last `clearCaptured()`.
/// Info and debug lines are written as the message alone; warnings and errors get a prefix.
/// Control characters in a message are written escaped (PrintableText), so every line is one line.
/// Debug lines (the game components' own traces) go to the file and the capture buffer only, so
/// that a console run's output (the autopilot's spectator report) stays readable.
class Log {
public:
    static constexpr std::size_t kCaptureLimit = 100000;

    static void debug(std::string_view message);
    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    static void write(LogLevel level, std::string_view message);

    /// Turns the stderr sink on or off (on by default).
    static void setStderr(bool enabled);
    /// Appends to the file at `path` from now on; false (and a stderr note) when it cannot open.
    static bool openFile(const std::filesystem::path& path);
    static void closeFile();

    /// Lines logged since the last clear, oldest first (prefixes included).
    static std::vector<std::string> captured();
    /// True when a line logged since the last clear contains `text`.
    static bool capturedContains(std::string_view text);
    static void clearCaptured();
};

} // namespace fg
