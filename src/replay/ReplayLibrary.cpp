/*
 * Maps a mission index and mode to two files in one folder and decides which flights are written
 * there. keep saves a flight over the last file and then, if it was cleared, reads the stored best
 * back through best and lets better choose whether to overwrite it. No result is cached: the files
 * are the state, and an empty folder path turns both saving and reading off.
 */
#include "replay/ReplayLibrary.h"

#include "platform/core/Log.h"
#include "platform/prefs/DataFolder.h"

namespace fg {

std::filesystem::path ReplayLibrary::defaultFolder()
{
    const DataFolder::Result data = DataFolder::userDataDir();
    if (!data.ok()) {
        Log::warning("no replays are kept: " + data.error);
        return {};
    }
    return data.path / "replays";
}

const char* ReplayLibrary::modeName(ReplayFile::Mode mode)
{
    switch (mode) {
    case ReplayFile::Mode::Normal:
        return "normal";
    case ReplayFile::Mode::TimeTrial:
        return "trial";
    case ReplayFile::Mode::FreeRoam:
        return "free";
    }
    return "normal";
}

bool ReplayLibrary::better(const ReplayFile& a, const ReplayFile& b)
{
    using Outcome = ReplayFile::Outcome;
    if (a.outcome != Outcome::Cleared) {
        return false;
    }
    if (b.outcome != Outcome::Cleared) {
        return true;
    }
    // 80 s left beats 75 s, however long the flights took. At 80 s each, a flight of 200 s beats
    // one of 210 s; a full tie gives false, so the older file stays.
    if (a.clockLeft != b.clockLeft) {
        return a.clockLeft > b.clockLeft;
    }
    return a.flightSeconds < b.flightSeconds;
}

std::filesystem::path ReplayLibrary::file(int buildIndex, ReplayFile::Mode mode, const char* which) const
{
    return folder_
        / ("mission" + std::to_string(buildIndex) + "-" + modeName(mode) + "-" + which + ".replay");
}

std::filesystem::path ReplayLibrary::lastFile(int buildIndex, ReplayFile::Mode mode) const
{
    return file(buildIndex, mode, "last");
}

std::filesystem::path ReplayLibrary::bestFile(int buildIndex, ReplayFile::Mode mode) const
{
    return file(buildIndex, mode, "best");
}

std::optional<ReplayFile> ReplayLibrary::best(int buildIndex, ReplayFile::Mode mode) const
{
    if (folder_.empty()) {
        return std::nullopt;
    }
    // With an error code, a failed check counts as no file instead of throwing.
    std::error_code ec;
    const std::filesystem::path path = bestFile(buildIndex, mode);
    if (!std::filesystem::exists(path, ec)) {
        return std::nullopt;
    }
    ReplayFile::Loaded loaded = ReplayFile::load(path);
    if (!loaded.ok()) {
        Log::warning(loaded.error);
        return std::nullopt;
    }
    return std::move(loaded.file);
}

ReplayLibrary::Kept ReplayLibrary::keep(const ReplayFile& flight) const
{
    Kept kept;
    if (folder_.empty()) {
        return kept;
    }
    kept.error = flight.save(lastFile(flight.buildIndex, flight.mode));
    kept.last = kept.error.empty();
    if (flight.outcome != ReplayFile::Outcome::Cleared) {
        return kept;
    }
    // A missing best file and an unreadable one both come back empty, so either way this cleared
    // flight is written.
    const std::optional<ReplayFile> old = best(flight.buildIndex, flight.mode);
    if (old && !better(flight, *old)) {
        return kept;
    }
    std::string error = flight.save(bestFile(flight.buildIndex, flight.mode));
    kept.best = error.empty();
    if (!error.empty()) {
        kept.error = std::move(error);
    }
    return kept;
}

} // namespace fg
