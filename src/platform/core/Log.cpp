/*
 * Makes one line of each message and sends it to stderr, an open log file and a bounded list in
 * memory. The level functions all go through `write`. State is shared by the whole process, and
 * each function that uses it holds its mutex while it does.
 */
#include "platform/core/Log.h"

#include "platform/core/PrintableText.h"

#include <cstdio>
#include <deque>

namespace fg {
namespace {

struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    std::FILE* file = nullptr;
    std::deque<std::string> captured;
};

LogState& state()
{
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState s;
    return s;
}

} // namespace

void Log::debug(std::string_view message)
{
    write(LogLevel::Debug, message);
}
void Log::info(std::string_view message)
{
    write(LogLevel::Info, message);
}
void Log::warning(std::string_view message)
{
    write(LogLevel::Warning, message);
}
void Log::error(std::string_view message)
{
    write(LogLevel::Error, message);
}

void Log::write(LogLevel level, std::string_view message)
{
    std::string line;
    switch (level) {
    case LogLevel::Debug:
    case LogLevel::Info:
        break;
    case LogLevel::Warning:
        line = "warning: ";
        break;
    case LogLevel::Error:
        line = "error: ";
        break;
    }
    // Messages quote names from files; a control character among them must not reach the terminal.
    line.append(PrintableText::escape(message));

    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Debug lines skip stderr but still reach the file and the captured list.
    if (s.toStderr && level != LogLevel::Debug) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (s.file) {
        std::fprintf(s.file, "%s\n", line.c_str());
        // Flushed line by line so that what was logged survives a crash of the process.
        std::fflush(s.file);
    }
    // The oldest line makes room before the new one goes in, which keeps the list within
    // `kCaptureLimit`.
    if (s.captured.size() == kCaptureLimit) {
        s.captured.pop_front();
    }
    s.captured.push_back(std::move(line));
}

void Log::setStderr(bool enabled)
{
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

bool Log::openFile(const std::filesystem::path& path)
{
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    std::error_code ec;
    // The error code keeps a failure here from throwing; whether the file opens below decides the
    // result.
    std::filesystem::create_directories(path.parent_path(), ec);
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) {
        // Printed directly because `write` would lock the mutex already held here and never
        // return.
        std::fprintf(stderr, "warning: cannot open the log file %s\n", path.c_str());
        return false;
    }
    return true;
}

void Log::closeFile()
{
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
}

std::vector<std::string> Log::captured()
{
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return { s.captured.begin(), s.captured.end() };
}

bool Log::capturedContains(std::string_view text)
{
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    for (const std::string& line : s.captured) {
        // Searches the stored form, prefix included, so "error: " finds lines logged as errors.
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void Log::clearCaptured()
{
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.captured.clear();
}

} // namespace fg
