/*
 * Hands the button's number to the engine's recorder, or drops it when there is none.
 */
#include "replay/ReplayClickProbe.h"

#include "platform/core/Engine.h"
#include "replay/ReplayRecorder.h"

namespace fg {

void ReplayClickProbe::clicked(int button)
{
    if (ReplayRecorder* recorder = engine().service<ReplayRecorder>()) {
        recorder->clicked(button);
    }
}

} // namespace fg
