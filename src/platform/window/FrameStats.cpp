/*
 * Keeps the latest frame times in a ring that overwrites its oldest entry once full, and
 * optionally a complete list beside it. The static helpers compute report figures and touch none
 * of that state.
 */
#include "platform/window/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

namespace fg {

void FrameStats::add(double milliseconds)
{
    if (!std::isfinite(milliseconds) || milliseconds < 0.0) {
        return;
    }
    last_ = milliseconds;
    if (recent_.size() < kRecent) {
        recent_.push_back(static_cast<float>(milliseconds));
    } else {
        recent_[next_] = static_cast<float>(milliseconds);
    }
    // Advances while the ring is still filling too, so it is back at 0, the oldest entry, when the
    // first overwrite comes.
    next_ = (next_ + 1) % kRecent;
    if (keepAll_) {
        all_.push_back(milliseconds);
    }
}

std::vector<float> FrameStats::recent() const
{
    if (recent_.size() < kRecent) {
        return recent_;
    }
    // Once full, next_ marks the oldest sample: the part from there to the end comes first, then
    // the part before it.
    std::vector<float> ordered(recent_.begin() + static_cast<std::ptrdiff_t>(next_), recent_.end());
    ordered.insert(ordered.end(), recent_.begin(), recent_.begin() + static_cast<std::ptrdiff_t>(next_));
    return ordered;
}

double FrameStats::percentile(std::vector<double> samples, double p)
{
    if (samples.empty()) {
        return 0.0;
    }
    p = std::clamp(std::isfinite(p) ? p : 50.0, 0.0, 100.0);
    // Nearest rank: the smallest sample with at least p percent of the samples at or below it.
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(samples.size())));
    // For 10 samples and p = 95 the rank is ceil(9.5) = 10, so index 9, the largest. A p of 0
    // gives rank 0 and takes the smallest.
    const std::size_t index = rank == 0 ? 0 : rank - 1;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
    return samples[index];
}

double FrameStats::peakResidentMebibytes()
{
    rusage usage {};
    if (getrusage(RUSAGE_SELF, &usage) != 0) {
        return 0.0;
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // Linux reports kibibytes
}

} // namespace fg
