#pragma once

#include "replay/ReplayFrame.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace fg {

/// Reads back, frame by frame, what ReplayInputWriter wrote; never reads past the end and refuses
/// a stream that does not hold together (a length, an axis id or an event kind out of place).
class ReplayInputReader {
public:
    static constexpr std::uint8_t kSeconds = 1;
    static constexpr std::uint8_t kNewAxes = 2;
    static constexpr std::uint8_t kAxes = 4;
    static constexpr std::uint8_t kKeys = 8;
    static constexpr std::uint8_t kEvents = 16;
    /// Axes a recording can name (a mask of 64 bits says which changed in a frame).
    static constexpr unsigned kMaxAxes = 64;

    /// `namedAxes`: axes named before the stream (the recording's initial axes), which take the
    /// first ids.
    explicit ReplayInputReader(std::span<const std::uint8_t> bytes, std::size_t namedAxes = 0)
        : bytes_(bytes)
        , axisCount_(namedAxes)
    {
    }

    /// Reads the next frame into `frame` (its lists are reused). False at the end or on a fault;
    /// `error()` tells which.
    bool next(ReplayFrame& frame);
    bool atEnd() const { return pos_ == bytes_.size(); }
    /// Empty unless the stream was found broken.
    const std::string& error() const { return error_; }
    /// Axis names met so far, in id order.
    std::size_t axisCount() const { return axisCount_; }
    std::size_t framesRead() const { return framesRead_; }

private:
    bool get(std::uint8_t& v);
    bool get(std::uint16_t& v);
    bool get(std::uint32_t& v);
    bool getString(std::string& s);
    bool fail(std::string message);

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::size_t axisCount_ = 0;
    std::size_t framesRead_ = 0;
    float seconds_ = -1.0f;
    std::string error_;
};

} // namespace fg
