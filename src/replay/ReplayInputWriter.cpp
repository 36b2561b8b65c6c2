/*
 * Encodes frames of input into a growing byte buffer, leaving out whatever is absent or unchanged.
 * append() first works out a flags byte, then writes the parts it names in the order
 * ReplayInputReader::next() expects. The last frame length is remembered between calls, so a
 * frame's bytes depend on the one before it.
 */
#include "replay/ReplayInputWriter.h"

#include "replay/ReplayInputReader.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace fg {

float ReplayInputWriter::quantize(float value)
{
    // Tested first because std::clamp passes NaN through.
    if (std::isnan(value)) {
        return 0.0f;
    }
    const float q = std::round(std::clamp(value, -2.0f, 2.0f) / kAxisStep);
    // 2.0 would be 32768 steps, one more than 16 bits hold, so it becomes 32767 steps, about
    // 1.99994. 0.3 becomes 4915 steps, about 0.29999.
    return std::clamp(q, -32768.0f, 32767.0f) * kAxisStep;
}

void ReplayInputWriter::clear()
{
    bytes_.clear();
    frames_ = 0;
    // No valid length is negative, so the next recording's first frame writes its own, as the
    // reader requires.
    lastSeconds_ = -1.0f;
}

void ReplayInputWriter::putU16(std::uint16_t v)
{
    bytes_.push_back(static_cast<std::uint8_t>(v & 0xff));
    bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
}

void ReplayInputWriter::putU32(std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        bytes_.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
    }
}

void ReplayInputWriter::putString(const std::string& s)
{
    // Longer strings are cut to 65535 bytes, so the 16-bit length matches what follows it.
    const auto n = static_cast<std::uint16_t>(std::min<std::size_t>(s.size(), 0xffff));
    putU16(n);
    bytes_.insert(bytes_.end(), s.begin(), s.begin() + n);
}

void ReplayInputWriter::append(const ReplayFrame& frame)
{
    using F = ReplayInputReader;
    std::uint8_t flags = 0;
    // Bits are compared, not values, so a replay gets exactly the recorded float, down to the sign
    // of zero.
    const bool newSeconds
        = std::bit_cast<std::uint32_t>(frame.seconds) != std::bit_cast<std::uint32_t>(lastSeconds_);
    flags |= newSeconds ? F::kSeconds : 0;
    flags |= frame.newAxes.empty() ? 0 : F::kNewAxes;
    flags |= frame.axes.empty() ? 0 : F::kAxes;
    flags |= frame.keys == 0 ? 0 : F::kKeys;
    flags |= frame.events.empty() ? 0 : F::kEvents;
    putU8(flags);
    if (newSeconds) {
        putU32(std::bit_cast<std::uint32_t>(frame.seconds));
        lastSeconds_ = frame.seconds;
    }
    if (!frame.newAxes.empty()) {
        putU8(static_cast<std::uint8_t>(frame.newAxes.size()));
        for (const std::string& name : frame.newAxes) {
            putString(name);
        }
    }
    if (!frame.axes.empty()) {
        // Which axes changed as a bit mask (a varint), then their values by id.
        std::uint64_t mask = 0;
        std::int16_t values[ReplayInputReader::kMaxAxes] = {};
        for (const ReplayAxisChange& a : frame.axes) {
            if (a.id < ReplayInputReader::kMaxAxes) {
                mask |= std::uint64_t { 1 } << a.id;
                // Expects values from quantize(), which are whole steps that fit 16 bits: 0.5 is
                // stored as 8192. If an id occurs twice, the last value wins.
                values[a.id] = static_cast<std::int16_t>(std::lround(a.value / kAxisStep));
            }
        }
        // Axes 0 and 7 make the mask 129, written as 0x81 and then 0x01.
        for (std::uint64_t m = mask;; m >>= 7) {
            if (m < 0x80) {
                putU8(static_cast<std::uint8_t>(m));
                break;
            }
            putU8(static_cast<std::uint8_t>((m & 0x7f) | 0x80));
        }
        // Values go out by rising id, whatever the order in frame.axes, because the reader pairs
        // them with the mask's bits that way.
        for (unsigned id = 0; id < ReplayInputReader::kMaxAxes; ++id) {
            if (mask & (std::uint64_t { 1 } << id)) {
                putU16(static_cast<std::uint16_t>(values[id]));
            }
        }
    }
    if (frame.keys != 0) {
        putU16(static_cast<std::uint16_t>(frame.keys));
    }
    if (!frame.events.empty()) {
        putU8(static_cast<std::uint8_t>(frame.events.size()));
        for (const ReplayEvent& e : frame.events) {
            putU8(static_cast<std::uint8_t>(static_cast<std::uint8_t>(e.kind) | (e.beforeFrame ? 0x80 : 0)));
            if (e.kind == ReplayEvent::Kind::Click || e.kind == ReplayEvent::Kind::Scroll) {
                putString(e.path);
            }
            if (e.kind == ReplayEvent::Kind::Scroll) {
                putU32(std::bit_cast<std::uint32_t>(e.value));
            }
        }
    }
    ++frames_;
}

} // namespace fg
