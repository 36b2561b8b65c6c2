#pragma once

#include "replay/ReplayFile.h"

#include <filesystem>
#include <optional>
#include <string>

namespace fg {

/// The replays kept in a folder (the data folder's "replays"): for each mission (by build index)
/// and mode, the last flight and the best one, as "mission<N>-<mode>-last.replay" and
/// "mission<N>-<mode>-best.replay" with mode "normal", "trial" or "free".
///
/// The best flight is a cleared one: more seconds left on the mission clock wins, and with the
/// same clock (free roam has none) the shorter flight. A best file that no longer reads is
/// replaced by the next cleared flight.
class ReplayLibrary {
public:
    explicit ReplayLibrary(std::filesystem::path folder)
        : folder_(std::move(folder))
    {
    }

    /// The data folder's "replays" folder; empty (with a logged warning) when there is none.
    static std::filesystem::path defaultFolder();
    static const char* modeName(ReplayFile::Mode mode);
    /// True when `a` is a better flight than `b`.
    static bool better(const ReplayFile& a, const ReplayFile& b);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path lastFile(int buildIndex, ReplayFile::Mode mode) const;
    std::filesystem::path bestFile(int buildIndex, ReplayFile::Mode mode) const;

    struct Kept {
        bool last = false;
        bool best = false;
        std::string error; ///< a write that failed, or empty
    };
    /// Keeps `flight` as the last one of its mission and mode, and as the best when it beats it.
    Kept keep(const ReplayFile& flight) const;
    /// The best flight kept for a mission and mode, when there is one that reads.
    std::optional<ReplayFile> best(int buildIndex, ReplayFile::Mode mode) const;

private:
    std::filesystem::path file(int buildIndex, ReplayFile::Mode mode, const char* which) const;

    std::filesystem::path folder_;
};

} // namespace fg
