/*
 * Ends the recording in progress and hands the finished flight to the replay player, provided that
 * flight belongs to the scene active now. A missing player, a replay already running or a missing
 * flight each log a warning and return.
 */
#include "replay/ReplayWatch.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"

#include <system_error>

namespace fg {

void ReplayWatch::watchLastFlight()
{
    ReplayPlayer* player = engine().service<ReplayPlayer>();
    ReplayRecorder* recorder = engine().service<ReplayRecorder>();
    if (!player || player->playing()) {
        Log::warning("replay: this run cannot play a replay now");
        return;
    }
    const int scene = engine().scenes().activeSceneIndex();
    std::optional<ReplayFile> flight;
    if (recorder) {
        // Finish first: lastFlight() is read only after the current recording has ended.
        recorder->finish();
        if (recorder->lastFlight() && recorder->lastFlight()->buildIndex == scene) {
            // Copied out, so the move into play() below leaves the recorder's flight intact.
            flight = *recorder->lastFlight();
        }
    }
    if (!flight) {
        Log::warning("replay: no flight of this mission has been recorded");
        return;
    }
    if (std::string error = player->play(std::move(*flight), ReplayPlayer::AtEnd::Menu); !error.empty()) {
        Log::warning("replay: " + error);
    }
}

} // namespace fg
