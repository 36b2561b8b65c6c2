/*
 * Flies a ghost object along the poses of a recorded flight and measures how many seconds the
 * player is behind or ahead of it. start() or useRun() supplies the run, and fixedUpdate() counts
 * physics steps. update() then places the ghost and measures the gap, both from seconds(), so the
 * two share one clock.
 */
#include "replay/ReplayGhost.h"

#include "aircraft/AeroplaneController.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "replay/ReplayLibrary.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "state/PrefKeys.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <cstdio>
#include <limits>

namespace fg {

void ReplayGhost::start()
{
    // A run given through useRun() before start() is kept; otherwise run_ may stay empty, which
    // hides the ghost.
    if (!run_) {
        const Preferences& prefs = engine().prefs();
        const ReplayPlayer* player = engine().service<ReplayPlayer>();
        const ReplayRecorder* recorder = engine().service<ReplayRecorder>();
        const bool trial = prefs.getInt(PrefKeys::kTimeTrail) == 1 && prefs.getInt(PrefKeys::kFreeRoam) != 1;
        if (trial && recorder && !(player && player->playing())) {
            if (auto best = recorder->library().best(
                    engine().scenes().activeSceneIndex(), ReplayFile::Mode::TimeTrial)) {
                run_ = std::make_shared<const ReplayFile>(std::move(*best));
            }
        }
    }
    place();
}

void ReplayGhost::useRun(ReplayFile run)
{
    run_ = std::make_shared<const ReplayFile>(std::move(run));
    // The old match indexes the previous run's poses, so the next search must cover the whole new
    // path. steps_ is kept, so the new run joins at the current time.
    matched_ = false;
    gap_.reset();
    place();
}

double ReplayGhost::seconds() const
{
    const double step = engine().time().fixedDeltaTime();
    // 100 steps and a fraction of 0.5 at 0.02 s a step give 2.01 s, so the ghost also moves
    // between steps.
    return (static_cast<double>(steps_) + engine().time().stepFraction()) * step;
}

void ReplayGhost::fixedUpdate()
{
    ++steps_;
}

void ReplayGhost::update()
{
    place();
    measureGap();
}

void ReplayGhost::place()
{
    SceneObject* g = ghost.get();
    const std::optional<ReplayFile::Pose> pose = run_ ? run_->poseAt(seconds()) : std::nullopt;
    if (g) {
        g->setActive(pose.has_value());
        if (pose) {
            g->transform().setPosition(pose->position);
            g->transform().setRotation(pose->rotation);
        }
    }
    if (!run_ && gapText.get()) {
        gapText->text.clear();
    }
}

void ReplayGhost::measureGap()
{
    gap_.reset();
    const auto* plane = world().findFirst<AeroplaneController>();
    if (!run_ || run_->poses.empty() || !plane) {
        if (Text* text = gapText.get()) {
            text->text.clear();
        }
        return;
    }
    // Where on its path the ghost came nearest to where the player is now; near the last match,
    // so that a route that crosses itself keeps its order.
    const glm::vec3 here = plane->object().transform().position();
    const std::vector<ReplayFile::Pose>& poses = run_->poses;
    const double span = static_cast<double>(run_->poseEvery) * static_cast<double>(run_->fixedStep);
    // With a pose every 5 steps of 0.02 s, span is 0.1 s and the window 100 poses: a last match at
    // 250 searches 150 to 350.
    const auto window = static_cast<std::size_t>(kSearchSeconds / span);
    std::size_t from = 0;
    std::size_t to = poses.size();
    if (matched_) {
        from = match_ > window ? match_ - window : 0;
        to = std::min(poses.size(), match_ + window + 1);
    }
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = from; i < to; ++i) {
        const glm::vec3 d = poses[i].position - here;
        const float d2 = glm::dot(d, d);
        if (d2 < nearest) {
            nearest = d2;
            match_ = i;
        }
    }
    matched_ = true;
    // A player at 13.4 s who is nearest to the pose of 12.0 s gets +1.4, which is behind.
    gap_ = seconds() - run_->poseSeconds(match_);
    if (Text* text = gapText.get()) {
        char line[32];
        std::snprintf(line, sizeof line, "%+.1f s", *gap_);
        text->text = line;
    }
}

} // namespace fg
