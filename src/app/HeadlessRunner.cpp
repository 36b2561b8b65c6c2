#include "app/HeadlessRunner.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <cmath>
#include <limits>

namespace fg {

int HeadlessRunner::run(int scene, std::optional<double> seconds)
{
    frames_ = 0;
    if (auto error = engine_.scenes().loadIndexNow(scene)) {
        Log::error(error->describe());
        return 2;
    }
    long total = std::numeric_limits<long>::max();
    if (seconds) {
        // The frame that reaches the time is the last; the slack keeps 1 s at 60 frames.
        const double frames = std::ceil(*seconds / kFrameSeconds - 1e-6);
        total = frames < static_cast<double>(total) ? static_cast<long>(std::max(0.0, frames)) : total;
    }
    while (frames_ < total && !engine_.quitRequested()) {
        engine_.runFrame(kFrameSeconds);
        ++frames_;
    }
    return 0;
}

} // namespace fg
