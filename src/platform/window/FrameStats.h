#pragma once

#include <cstddef>
#include <vector>

namespace fg {

/// Frame times of the running game: the recent ones for the on-screen graph (F3) and, when
/// asked to keep them, every one for the --bench-frames report.
class FrameStats {
public:
    static constexpr std::size_t kRecent = 240;

    explicit FrameStats(bool keepAll = false)
        : keepAll_(keepAll)
    {
        recent_.reserve(kRecent);
    }

    /// Records one frame of `milliseconds` (negative or non-finite values are dropped).
    void add(double milliseconds);
    /// The recent frames, oldest first.
    std::vector<float> recent() const;
    double lastMilliseconds() const { return last_; }
    /// Every frame recorded (only when keeping all).
    const std::vector<double>& all() const { return all_; }

    /// The p-th percentile (0-100) of `samples` by nearest rank; 0 for none.
    static double percentile(std::vector<double> samples, double p);
    /// The process's peak resident memory in mebibytes (0 when the system does not say).
    static double peakResidentMebibytes();

private:
    bool keepAll_;
    std::vector<float> recent_;
    std::size_t next_ = 0;
    std::vector<double> all_;
    double last_ = 0.0;
};

} // namespace fg
