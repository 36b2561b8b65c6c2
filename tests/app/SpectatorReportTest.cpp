#include "app/SpectatorReport.h"

#include "app/App.h"
#include "app/GameTypes.h"
#include "app/HeadlessRunner.h"
#include "app/Services.h"
#include "pilot/PilotController.h"
#include "pilot/SkipTutorials.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fg {
namespace {

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::size_t indexOf(const std::vector<std::string>& lines, const std::string& part)
{
    const auto it = std::find_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    return static_cast<std::size_t>(it - lines.begin());
}

// The headless autopilot flight of mission 1, as `flightgame --headless --autopilot` prints it:
// a line a second, the events in the order they happen, the outcome last, and the run ends there.
TEST(SpectatorReport, AutopilotFlightReportsEventsInOrderAndEndsWithTheOutcome)
{
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(App::run({ "--headless", "--autopilot", "--scene", "1", "--prefs", "memory", "--content",
                           FG_CONTENT_DIR, "--seconds", "290" },
                  out, err),
        0)
        << err.str();
    const auto lines = linesOf(out.str());
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().starts_with("outcome: mission cleared with ")) << lines.back();
    EXPECT_EQ(lines.back().find("with 0 stars"), std::string::npos) << lines.back();

    const std::size_t takeOff = indexOf(lines, ": take-off, ");
    const std::size_t cleared = indexOf(lines, ": level clear");
    ASSERT_LT(takeOff, lines.size()) << out.str();
    ASSERT_LT(cleared, lines.size()) << out.str();
    EXPECT_LT(takeOff, cleared);

    // One status line a second of game time, each with the clock, then the walk to the plane or
    // the read-outs and the goal.
    std::vector<int> seconds;
    bool boarded = false;
    for (const std::string& l : lines) {
        if (l.find(" s  clock ") != std::string::npos) {
            seconds.push_back(std::stoi(l));
            boarded = boarded || l.find("  speed ") != std::string::npos;
            if (!boarded) {
                EXPECT_TRUE(l.find("  on foot  plane ") != std::string::npos
                    || l.find("  boarding") != std::string::npos)
                    << l;
            } else {
                EXPECT_NE(l.find("  speed "), std::string::npos) << l;
                EXPECT_NE(l.find(" m  "), std::string::npos) << l;
            }
        }
    }
    EXPECT_TRUE(boarded);
    ASSERT_GT(seconds.size(), 60u);
    for (std::size_t i = 1; i < seconds.size(); ++i) {
        EXPECT_EQ(seconds[i], seconds[i - 1] + 1) << "after " << seconds[i - 1] << " s";
    }
}

// A flight into the sea is told as a crash, then the game over, then the failed outcome.
TEST(SpectatorReport, SeaCrashIsToldAndTheOutcomeIsAFailure)
{
    registerAllTypes(TypeRegistry::global());
    Engine engine;
    installServices(engine, true);
    std::ostringstream out;
    auto& report = engine.addService(std::make_unique<SpectatorReport>(engine, out, true));
    engine.scenes().setContentRoot(FG_CONTENT_DIR);
    ASSERT_FALSE(engine.scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json"));
    ASSERT_FALSE(engine.scenes().loadIndexNow(1));
    engine.runFrame(HeadlessRunner::kFrameSeconds);
    // Aboard at once, without the walk and the prompts.
    engine.world().findFirst<SkipTutorials>()->Skip_Func();
    engine.world().findFirst<PilotController>()->Start_Plane();
    for (int i = 0; i < 70; ++i) {
        engine.runFrame(HeadlessRunner::kFrameSeconds);
    }
    SceneObject* plane = engine.world().find("/SmallPlane0(Clone)");
    ASSERT_NE(plane, nullptr);
    // The plane waits on the runway until the first touch of the throttle lever frees it.
    SceneObject* lever = engine.world().findWithTag("Throttle");
    ASSERT_NE(lever, nullptr);
    UiSystem::scrollTo(*lever->getComponent<Scrollbar>(), 1.0f);
    plane->getComponent<Rigidbody>()->setPosition({ -1600.0f, 20.0f, 800.0f });
    plane->getComponent<Rigidbody>()->setVelocity({ 0.0f, -15.0f, 30.0f });
    for (int i = 0; i < 60 * 20 && !engine.quitRequested(); ++i) {
        engine.runFrame(HeadlessRunner::kFrameSeconds);
    }
    EXPECT_TRUE(engine.quitRequested());
    const auto lines = linesOf(out.str());
    const std::size_t crash = indexOf(lines, ": crash: the plane went into the water");
    const std::size_t over = indexOf(lines, ": game over");
    ASSERT_LT(crash, lines.size()) << out.str();
    EXPECT_LT(crash, over);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().starts_with("outcome: mission failed")) << lines.back();
    EXPECT_EQ(report.outcome(), lines.back());
    EXPECT_EQ(indexOf(lines, "level clear"), lines.size());
}

} // namespace
} // namespace fg
