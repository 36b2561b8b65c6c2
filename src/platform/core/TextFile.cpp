/*
 * Reads a regular file into a string under a byte limit. The descriptor is opened first and then
 * examined, so the checks and the reads concern the same file even if the path is replaced
 * meanwhile. The size from fstat sets the first buffer, and the read loop then copes with a file
 * that proves shorter or longer. Failures after the descriptor opens rely on its destructor to
 * close it.
 */
#include "platform/core/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fg {
namespace {

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // Not copyable, since two owners would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

bool TextFile::read(const std::filesystem::path& file, std::size_t maxBytes, std::string_view limitName,
    std::string& text, std::string& error)
{
    text.clear();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info { };
    if (::fstat(fd.get(), &info) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        return false;
    }
    // Sets the message and returns false, so both places that find the limit passed can return its
    // result directly.
    const auto tooLarge = [&] {
        error = "it is larger than " + std::string(limitName) + " (" + describeSize(maxBytes) + ")";
        return false;
    };
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return tooLarge();
    }
    // The size is checked again while reading: the file may grow after fstat.
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t used = 0;
    char spill = 0;
    for (;;) {
        // Once the buffer is full, one byte is read into spill: end of file shows the size was
        // right, while a byte shows that the file has grown.
        char* into = used < text.size() ? text.data() + used : &spill;
        const std::size_t room = used < text.size() ? text.size() - used : 1;
        const ssize_t got = ::read(fd.get(), into, room);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = std::strerror(errno);
            text.clear();
            return false;
        }
        if (got == 0) {
            break;
        }
        if (into == &spill) {
            // A file of exactly maxBytes passes, because its extra read returns 0; one more byte
            // fails here.
            if (text.size() >= maxBytes) {
                text.clear();
                return tooLarge();
            }
            text.push_back(spill);
            used = text.size();
            // Growth at least doubles the buffer to keep reads few, capped at maxBytes. A file
            // reported as 0 bytes that still yields data goes from 1 byte to 4098.
            text.resize(std::min(maxBytes, text.size() * 2 + 4096));
            continue;
        }
        used += static_cast<std::size_t>(got);
    }
    // Cuts off the unused tail left by growth or by a file that shrank.
    text.resize(used);
    return true;
}

std::string TextFile::describeSize(std::size_t bytes)
{
    constexpr std::size_t kKiB = 1024;
    // Only exact multiples use the larger unit, so nothing is rounded: 1536 bytes stays "1536
    // bytes", and 2048 gives "2 KiB".
    if (bytes >= kKiB * kKiB && bytes % (kKiB * kKiB) == 0) {
        return std::to_string(bytes / (kKiB * kKiB)) + " MiB";
    }
    if (bytes >= kKiB && bytes % kKiB == 0) {
        return std::to_string(bytes / kKiB) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}

} // namespace fg
