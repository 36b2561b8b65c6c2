#include "aircraft/AeroplaneController.h"
#include "app/Autopilot.h"
#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <vector>

namespace fg {
namespace {

/// The player's plane after every physics step, as raw bits.
class PoseTap : public EngineService {
public:
    explicit PoseTap(Engine& engine)
        : engine_(engine)
    {
    }
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
        bool operator==(const Pose& o) const
        {
            return std::memcmp(&position, &o.position, sizeof position) == 0
                && std::memcmp(&rotation, &o.rotation, sizeof rotation) == 0;
        }
    };
    std::vector<Pose> poses;

    void afterPhysicsStep() override
    {
        const auto* plane = engine_.world().findFirst<AeroplaneController>();
        if (plane) {
            poses.push_back(
                { plane->object().transform().position(), plane->object().transform().rotation() });
        } else {
            poses.push_back({ glm::vec3(0.0f), glm::quat(0.0f, 0.0f, 0.0f, 0.0f) });
        }
    }

private:
    Engine& engine_;
};

void setUp(Engine& engine)
{
    registerAllTypes(TypeRegistry::global());
    installServices(engine, true);
    engine.scenes().setContentRoot(FG_CONTENT_DIR);
    ASSERT_FALSE(engine.scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json"));
}

// How the mission scene comes: loaded at once before the first frame (the command line), or
// asked for by the game and loaded inside a frame (the menu's hand-over).
class ReplayFlight : public ::testing::TestWithParam<bool> { };

// The autopilot walks the pilot of mission 1 to the plane, boards, flies the rings and lands;
// the recording of that flight, played on a fresh engine with no autopilot, flies the same plane
// through the same poses to the last bit at every physics step, and ends the same way.
TEST_P(ReplayFlight, AReplayedAutopilotFlightOfMissionOneRepeatsEveryStep)
{
    const bool loadInFrame = GetParam();
    TempFolder dir;
    std::vector<PoseTap::Pose> recorded;
    std::optional<ReplayFile> flight;
    {
        Engine engine;
        setUp(engine);
        Autopilot::install(engine).setEnabled(true);
        ReplayRecorder& recorder = ReplayRecorder::install(engine, dir.path());
        PoseTap& tap = engine.addService(std::make_unique<PoseTap>(engine));
        if (loadInFrame) {
            ASSERT_FALSE(engine.scenes().loadIndexNow(0));
            engine.runFrame(1.0f / 60.0f);
            engine.scenes().loadSceneAsync(1);
        } else {
            ASSERT_FALSE(engine.scenes().loadIndexNow(1));
        }
        tap.poses.clear();
        for (int frame = 0; frame < 60 * 240 && !recorder.lastFlight(); ++frame) {
            engine.runFrame(1.0f / 60.0f);
        }
        ASSERT_TRUE(recorder.lastFlight().has_value());
        flight = recorder.lastFlight();
        recorded = tap.poses;
        if (loadInFrame) {
            recorded.erase(recorded.begin(), recorded.begin() + (recorded.size() - flight->steps));
        }
    }
    EXPECT_EQ(flight->loadInFrame, loadInFrame);
    ASSERT_EQ(flight->outcome, ReplayFile::Outcome::Cleared);
    ASSERT_EQ(recorded.size(), flight->steps);
    // Kept on disk as the mission's last and best flight, within 50 KB a minute.
    const auto kept = ReplayFile::load(ReplayLibrary(dir.path()).lastFile(1, ReplayFile::Mode::Normal));
    ASSERT_TRUE(kept.ok()) << kept.error;
    const double minutes = flight->flightSeconds / 60.0;
    const auto bytes
        = std::filesystem::file_size(ReplayLibrary(dir.path()).lastFile(1, ReplayFile::Mode::Normal));
    EXPECT_LT(static_cast<double>(bytes) / minutes, 50.0 * 1024.0)
        << bytes << " bytes for " << minutes << " min";

    Engine engine;
    setUp(engine);
    ReplayPlayer& player = ReplayPlayer::install(engine);
    PoseTap& tap = engine.addService(std::make_unique<PoseTap>(engine));
    ASSERT_EQ(player.play(*kept.file, ReplayPlayer::AtEnd::Quit), "");
    for (int frame = 0; frame < 60 * 240 && !engine.quitRequested(); ++frame) {
        engine.runFrame(1.0f / 60.0f);
    }
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(player.framesPlayed(), flight->frames);
    ASSERT_EQ(tap.poses.size(), recorded.size());
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        ASSERT_TRUE(tap.poses[i] == recorded[i]) << "step " << i + 1 << " of " << recorded.size();
    }
    EXPECT_FALSE(player.divergedAt().has_value());
    EXPECT_GT(player.posesCompared(), 100u);
    EXPECT_EQ(ReplayRecorder::outcomeIn(engine.world()), ReplayFile::Outcome::Cleared);
}

INSTANTIATE_TEST_SUITE_P(Loads, ReplayFlight, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? std::string("InsideAFrame") : std::string("BeforeTheFirstFrame");
});

} // namespace
} // namespace fg
