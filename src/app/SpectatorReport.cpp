/*
 * Reports a flight by polling the world at the end of each frame and comparing it with what was
 * last reported. endFrame() runs watchPlane() and watchMission() first, so event lines precede the
 * status line of the same frame, and the status line follows once per second of engine time. A
 * non-empty outcome_ stops all further output until sceneLoaded() clears it together with the rest
 * of the remembered state.
 */
#include "app/SpectatorReport.h"

#include "aircraft/AeroplaneController.h"
#include "app/Autopilot.h"
#include "hazards/OnDestruction.h"
#include "mission/GameControllerScript.h"
#include "mission/LevelClearTrigger.h"
#include "mission/TimerScript.h"
#include "pilot/Entering_Plane.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <cstdio>

namespace fg {
namespace {

// Seconds the wheels must stay off (or on) the ground before it counts as a take-off (landing).
constexpr double kSettleSeconds = 0.5;

// Returns null while nothing carries the tag. Without a flight model above the tagged object it
// returns that object itself, so callers still have to test for AeroplaneController.
SceneObject* playerPlane(World& world)
{
    SceneObject* tagged = world.findWithTag("Plane");
    if (!tagged) {
        return nullptr;
    }
    // The tag sits on the plane and on its colliders; the plane is the object with the flight model.
    auto* model = tagged->getComponentInParent<AeroplaneController>();
    return model ? &model->object() : tagged;
}

// Text beyond 255 characters is cut off. The values go through C varargs, so they must match the
// pattern, and a std::string has to be passed as c_str().
std::string format(const char* pattern, auto... values)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

} // namespace

SpectatorReport::SpectatorReport(Engine& engine, std::ostream& out, bool quitOnOutcome)
    : engine_(engine)
    , out_(out)
    , quitOnOutcome_(quitOnOutcome)
{
}

void SpectatorReport::sceneLoaded()
{
    outcome_.clear();
    // The first status line is due at once, in the first endFrame() after the load.
    nextLine_ = engine_.time().time();
    plane_ = nullptr;
    // A negative time means that the wheels are not being timed in that state.
    airborneSince_ = groundedSince_ = -1.0;
    airborne_ = tookOff_ = splashed_ = exploded_ = paused_ = false;
    lastState_ = 0;
}

void SpectatorReport::event(std::string_view text)
{
    out_ << "event " << format("%6.1f", engine_.time().time()) << " s: " << text << '\n';
}

void SpectatorReport::endFrame()
{
    if (!outcome_.empty()) {
        return;
    }
    watchPlane();
    watchMission();
    // The outcome is tested again because watchMission() may just have set it, and no status line
    // should follow it.
    if (outcome_.empty() && engine_.time().time() >= nextLine_) {
        secondLine();
        // Counting from the due time instead of the current time keeps the lines on a one-second
        // grid: a line due at 5.0 and printed at 5.02 is followed by one due at 6.0.
        nextLine_ += 1.0;
    }
    out_.flush();
}

void SpectatorReport::watchPlane()
{
    SceneObject* plane = playerPlane(engine_.world());
    if (!plane) {
        return;
    }
    const double now = engine_.time().time();
    // The stored pointer is only compared, never dereferenced, so it may refer to a plane that is
    // gone.
    if (plane_ != plane) {
        plane_ = plane;
        startZ_ = 0.0f;
        // A new plane stands at its spawn point; a drop onto its wheels there is no landing.
        airborne_ = false;
        tookOff_ = false;
        airborneSince_ = groundedSince_ = -1.0;
        const glm::vec3 p = plane->transform().position();
        startZ_ = p.z;
        event(format("%s is ready at the spawn point", plane->name().c_str()));
    }
    // At most one of the two times is running. Each keeps the moment its state began, and a change
    // of contact cancels it.
    const bool onGround = Autopilot::anyWheelGrounded(*plane);
    if (onGround) {
        airborneSince_ = -1.0;
        groundedSince_ = groundedSince_ < 0.0 ? now : groundedSince_;
    } else {
        groundedSince_ = -1.0;
        airborneSince_ = airborneSince_ < 0.0 ? now : airborneSince_;
    }
    // Wheels that leave the ground at 19.0 s count as airborne from 19.5 s. A bounce at 19.3 s
    // cancels the count, which starts anew when the wheels lift again.
    if (!airborne_ && airborneSince_ >= 0.0 && now - airborneSince_ >= kSettleSeconds) {
        airborne_ = true;
        // Take-off is told once per plane, touch-down after each settled flight. A second lift-off
        // only sets airborne_, which is what allows the next touch-down to be reported.
        if (!tookOff_) {
            tookOff_ = true;
            // The run is measured along z alone, from where the plane was first seen: from 100 to
            // -130 is 230 m in either direction.
            const float run = std::abs(plane->transform().position().z - startZ_);
            event(format("take-off, %.0f m down the runway", run));
        }
    } else if (airborne_ && groundedSince_ >= 0.0 && now - groundedSince_ >= kSettleSeconds) {
        airborne_ = false;
        const auto* model = plane->getComponent<AeroplaneController>();
        event(format("touch-down at speed %d", model ? model->Plane_Speed : 0));
    }
    // Both flags work the other way round from the report: false means that the collision has
    // happened.
    if (const auto* crash = plane->getComponent<OnDestruction>()) {
        if (!crash->FirstTimeCollision && !splashed_) {
            splashed_ = true;
            event("crash: the plane went into the water");
        }
        if (!crash->FirstTimeCollision_WithBuildings && !exploded_) {
            exploded_ = true;
            event("crash: the plane exploded");
        }
    }
}

void SpectatorReport::watchMission()
{
    const auto* game = engine_.world().findFirst<GameControllerScript>();
    if (!game) {
        return;
    }
    const int state = static_cast<int>(game->currentState);
    const bool frozen = engine_.time().timeScale() <= 0.0f;
    // Each change of state is remembered, but only level clear and game over are announced here.
    if (state != lastState_) {
        if (game->currentState == GameState::isLevelClear) {
            event("level clear: the plane is in the goal zone");
        } else if (game->currentState == GameState::isGameOver) {
            event("game over");
        }
        lastState_ = state;
    }
    // Within the pause state the time scale, not the state, tells "paused" from "resumed".
    if (game->currentState == GameState::isPause && frozen != paused_) {
        paused_ = frozen;
        event(frozen ? "paused" : "resumed");
    }
    // A finished level becomes the outcome only when time has stopped, which can be later than its
    // event above.
    if (!frozen) {
        return;
    }
    const TimerScript* clock = game->TimeManager.get();
    const int left = clock ? static_cast<int>(clock->presentLevelTimer) : 0;
    if (game->currentState == GameState::isLevelClear) {
        int stars = 0;
        for (const ObjectRef& star : game->Stars) {
            const SceneObject* s = star.get();
            // A star counts by its own active flag, whatever its parents' state; an empty
            // reference adds nothing.
            stars += s && s->activeSelf() ? 1 : 0;
        }
        outcome_ = format(
            "outcome: mission cleared with %d star%s (clock %d)", stars, stars == 1 ? "" : "s", left);
    } else if (game->currentState == GameState::isGameOver) {
        outcome_ = format("outcome: mission failed (clock %d)", left);
    } else {
        return;
    }
    out_ << outcome_ << '\n';
    // The line is already written at this point, and endFrame() flushes it before returning.
    if (quitOnOutcome_) {
        engine_.quit();
    }
}

// Builds the line from whatever the world holds now; a missing clock, goal or autopilot just
// leaves its part out.
void SpectatorReport::secondLine()
{
    World& world = engine_.world();
    const auto* game = world.findFirst<GameControllerScript>();
    const TimerScript* clock = game ? game->TimeManager.get() : nullptr;
    SceneObject* plane = playerPlane(world);
    const auto* model = plane ? plane->getComponent<AeroplaneController>() : nullptr;
    std::string line = format("%6.0f s", engine_.time().time());
    if (clock) {
        line += format("  clock %3d", static_cast<int>(clock->presentLevelTimer));
    }
    if (model) {
        line += format("  speed %3d  altitude %4d", model->Plane_Speed, model->Altitude_int);
    } else if (const SceneObject* pilot = world.findWithTag("Player")) {
        // Before boarding: the pilot on its way to the boarding zone.
        line += "  on foot";
        if (const auto* zone = world.findFirst<Entering_Plane>()) {
            line += format("  plane %4.0f m",
                glm::distance(pilot->transform().position(), zone->transform().position()));
        }
    } else {
        line += "  boarding"; // the pilot gone, the plane not placed yet
    }
    const SceneObject* goal = nullptr;
    // A LevelClearTrigger takes precedence; the tagged object is used only when there is none.
    if (const auto* trigger = world.findFirst<LevelClearTrigger>()) {
        goal = &trigger->object();
    } else {
        goal = world.findWithTag("FinalTarget");
    }
    if (plane && goal) {
        const float distance = glm::distance(plane->transform().position(), goal->transform().position());
        line += format("  goal %5.0f m", distance);
    }
    if (const Autopilot* pilot = engine_.service<Autopilot>(); pilot && pilot->enabled()) {
        line += "  ";
        line += Autopilot::phaseName(pilot->phase());
    }
    out_ << line << '\n';
}

} // namespace fg
