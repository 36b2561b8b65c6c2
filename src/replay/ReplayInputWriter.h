#pragma once

#include "replay/ReplayFrame.h"

#include <cstdint>
#include <vector>

namespace fg {

/// Appends frames to a recording's input stream, compactly: a frame whose length and input are
/// those of the one before takes one byte. Per frame: a flags byte, then only what changed (the
/// frame's length as a 32-bit float, new axis names, a bit mask of the axes that changed and their values as
/// 16-bit fixed point, the key mask, the events).
class ReplayInputWriter {
public:
    /// Axis values are kept as multiples of this (a quarter of a pixel of the on-screen stick).
    static constexpr float kAxisStep = 1.0f / 16384.0f;

    /// The nearest value the stream can hold (clamped to -2..2; NaN reads 0).
    static float quantize(float value);

    void clear();
    void reserve(std::size_t bytes) { bytes_.reserve(bytes); }
    void append(const ReplayFrame& frame);
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::uint32_t frames() const { return frames_; }

private:
    void putU8(std::uint8_t v) { bytes_.push_back(v); }
    void putU16(std::uint16_t v);
    void putU32(std::uint32_t v);
    void putString(const std::string& s);

    std::vector<std::uint8_t> bytes_;
    std::uint32_t frames_ = 0;
    float lastSeconds_ = -1.0f;
};

} // namespace fg
