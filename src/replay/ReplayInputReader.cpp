/*
 * Decodes a recorded input stream one frame at a time, checking each value before it is used.
 * next() reads a flags byte and then the parts it announces, in the order
 * ReplayInputWriter::append() puts them, so the two must change together. The frame length and the
 * number of named axes carry over from frame to frame, so frames can only be read in sequence from
 * the start.
 */
#include "replay/ReplayInputReader.h"

#include "replay/ReplayInputWriter.h"

#include <bit>
#include <cmath>

namespace fg {

// Keeps the first error and moves to the end of the stream, so atEnd() turns true and later calls
// of next() return false. Frames are numbered from 1 in the message. Returns false so that callers
// can return its result directly.
bool ReplayInputReader::fail(std::string message)
{
    if (error_.empty()) {
        error_ = "frame " + std::to_string(framesRead_ + 1) + ": " + std::move(message);
    }
    pos_ = bytes_.size();
    return false;
}

bool ReplayInputReader::get(std::uint8_t& v)
{
    if (pos_ + 1 > bytes_.size()) {
        return false;
    }
    v = bytes_[pos_++];
    return true;
}

bool ReplayInputReader::get(std::uint16_t& v)
{
    if (pos_ + 2 > bytes_.size()) {
        return false;
    }
    // Low byte first: the bytes 0x34 0x12 read as 0x1234.
    v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
}

bool ReplayInputReader::get(std::uint32_t& v)
{
    if (pos_ + 4 > bytes_.size()) {
        return false;
    }
    v = 0;
    for (int i = 0; i < 4; ++i) {
        v |= static_cast<std::uint32_t>(bytes_[pos_ + i]) << (8 * i);
    }
    pos_ += 4;
    return true;
}

bool ReplayInputReader::getString(std::string& s)
{
    std::uint16_t n = 0;
    // The length is checked against the bytes left before anything is copied, so a false length
    // cannot cause a read past the end.
    if (!get(n) || pos_ + n > bytes_.size()) {
        return false;
    }
    s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return true;
}

bool ReplayInputReader::next(ReplayFrame& frame)
{
    if (atEnd() || !error_.empty()) {
        return false;
    }
    frame.clear();
    std::uint8_t flags = 0;
    get(flags);
    // A part with an unknown flag has an unknown size, so nothing after it could be located.
    if (flags & ~(kSeconds | kNewAxes | kAxes | kKeys | kEvents)) {
        return fail("unknown flags");
    }
    if (flags & kSeconds) {
        std::uint32_t bits = 0;
        if (!get(bits)) {
            return fail("cut short");
        }
        seconds_ = std::bit_cast<float>(bits);
        if (!std::isfinite(seconds_) || seconds_ < 0.0f || seconds_ > 1.0f) {
            return fail("frame length out of range");
        }
    }
    // seconds_ starts at -1, so the first frame must bring its own length; later ones may reuse
    // the last.
    if (seconds_ < 0.0f) {
        return fail("no frame length");
    }
    frame.seconds = seconds_;
    std::uint8_t count = 0;
    if (flags & kNewAxes) {
        if (!get(count) || count == 0) {
            return fail("cut short");
        }
        frame.newAxes.resize(count);
        for (std::string& name : frame.newAxes) {
            if (!getString(name) || name.empty()) {
                return fail("bad axis name");
            }
        }
        // New names are counted before the axis values are read, so an axis can be named and
        // change in the same frame.
        axisCount_ += count;
        if (axisCount_ > kMaxAxes) {
            return fail("too many axes");
        }
    }
    if (flags & kAxes) {
        std::uint64_t mask = 0;
        // Seven bits of the mask per byte, lowest first, with the top bit set while more follow:
        // 0x81 0x01 gives 129, axes 0 and 7. Ten bytes, up to shift 63, are enough for 64 bits.
        for (int shift = 0;; shift += 7) {
            std::uint8_t b = 0;
            if (shift > 63 || !get(b)) {
                return fail("cut short");
            }
            mask |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) {
                break;
            }
        }
        if (mask == 0) {
            return fail("empty axis mask");
        }
        for (unsigned id = 0; id < kMaxAxes; ++id) {
            if (!(mask & (std::uint64_t { 1 } << id))) {
                continue;
            }
            if (id >= axisCount_) {
                return fail("axis id out of range");
            }
            std::uint16_t q = 0;
            if (!get(q)) {
                return fail("cut short");
            }
            // The 16 bits are signed: 0xC000 is -16384, which times 1/16384 gives -1.0.
            frame.axes.push_back({ static_cast<std::uint8_t>(id),
                static_cast<float>(static_cast<std::int16_t>(q)) * ReplayInputWriter::kAxisStep });
        }
    }
    if (flags & kKeys) {
        std::uint16_t keys = 0;
        if (!get(keys)) {
            return fail("cut short");
        }
        frame.keys = keys;
    }
    if (flags & kEvents) {
        if (!get(count) || count == 0) {
            return fail("cut short");
        }
        frame.events.resize(count);
        for (ReplayEvent& e : frame.events) {
            std::uint8_t kind = 0;
            if (!get(kind)) {
                return fail("cut short");
            }
            // The top bit marks an event from before the frame, so 0x81 is a Click that came
            // between two frames.
            e.beforeFrame = (kind & 0x80) != 0;
            kind &= 0x7f;
            if (kind < 1 || kind > 4) {
                return fail("unknown event");
            }
            e.kind = static_cast<ReplayEvent::Kind>(kind);
            if (e.kind == ReplayEvent::Kind::Click || e.kind == ReplayEvent::Kind::Scroll) {
                if (!getString(e.path) || e.path.empty()) {
                    return fail("bad widget path");
                }
            }
            if (e.kind == ReplayEvent::Kind::Scroll) {
                std::uint32_t bits = 0;
                if (!get(bits)) {
                    return fail("cut short");
                }
                e.value = std::bit_cast<float>(bits);
                if (!std::isfinite(e.value)) {
                    return fail("bad scroll value");
                }
            }
        }
    }
    // Counted only once the whole frame has been read, so a fault names the frame it lies in.
    ++framesRead_;
    return true;
}

} // namespace fg
