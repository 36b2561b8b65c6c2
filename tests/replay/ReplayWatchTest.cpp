#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiSystem.h"
#include "replay/ReplayInputWriter.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace fg {
namespace {

/// Calls `look` in each frame's input phase, after the replay player has put the frame's input
/// in place: between frames the two runs may differ in when they apply what came between them.
class Observer : public EngineService {
public:
    std::function<void()> look;
    void beginFrame() override
    {
        if (look) {
            look();
        }
    }
};

struct Seen {
    double time;
    bool lamp;
    float lever;
    float axis;
    bool operator==(const Seen&) const = default;
};

// The scene's "watch" operation, called inside a frame 1 s into the mission (as the level-clear
// button would), ends the recording and plays the flight at once: the tap on the switch, the
// drag of the lever and the stick come back on the same frames, then the player's own store is
// back and the menu loads.
TEST(ReplayWatch, WatchingPlaysTheFlightAgainThenReturnsToTheMenu)
{
    registerAllTypes(TypeRegistry::global());
    TempFolder dir;
    Engine engine;
    installServices(engine, true);
    ReplayRecorder& recorder = ReplayRecorder::install(engine, dir.path());
    ReplayPlayer& player = ReplayPlayer::install(engine);
    engine.scenes().mapIndex(0, FG_TEST_DATA "/fixtures/core/empty.json");
    engine.scenes().mapIndex(4, FG_TEST_DATA "/fixtures/replay/WatchMission.json");
    Preferences* store = &engine.prefs();
    ASSERT_FALSE(engine.scenes().loadIndexNow(4));
    ASSERT_TRUE(recorder.recording());

    auto& input = *engine.service<VirtualInput>();
    auto seen = [&] {
        World& w = engine.world();
        return Seen { engine.time().time(), w.find("/Lamp")->activeSelf(),
            w.find("/Hud/Lever")->getComponent<Scrollbar>()->value(), input.getAxis("Mouse X") };
    };
    Observer& observer = engine.addService(std::make_unique<Observer>());
    std::vector<Seen> recorded;
    std::vector<Seen>* into = &recorded;
    observer.look = [&] {
        if (engine.world().find("/Lamp")) {
            into->push_back(seen());
        }
    };
    for (int frame = 0; frame < 120 && !player.playing(); ++frame) {
        if (frame == 10) {
            UiSystem::press(*engine.world().find("/Hud/Toggle")->getComponent<Button>());
        }
        if (frame == 20) {
            UiSystem::scrollTo(*engine.world().find("/Hud/Lever")->getComponent<Scrollbar>(), 0.7f);
            input.setAxis("Mouse X", 0.3f);
        }
        engine.runFrame(1.0f / 60.0f);
    }
    ASSERT_TRUE(player.playing());
    ASSERT_TRUE(recorder.lastFlight().has_value());
    EXPECT_EQ(recorder.lastFlight()->frames, recorded.size());

    EXPECT_FALSE(recorded.back().lamp);
    EXPECT_EQ(recorded.back().lever, 0.7f);
    EXPECT_EQ(recorded.back().axis, ReplayInputWriter::quantize(0.3f)); // the kept value, flown with
    EXPECT_NE(&engine.prefs(), store); // the replay plays on a copy

    std::vector<Seen> replayed;
    into = &replayed;
    for (int frame = 0; frame < 200 && player.playing(); ++frame) {
        if (frame == 15) {
            input.setAxis("Mouse X", -1.0f); // the viewer's keyboard does not steer a replay
        }
        engine.runFrame(1.0f / 60.0f);
    }
    ASSERT_EQ(replayed.size(), recorded.size());
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        EXPECT_EQ(replayed[i].lamp, recorded[i].lamp) << i;
        EXPECT_EQ(replayed[i].lever, recorded[i].lever) << i;
        EXPECT_EQ(replayed[i].axis, recorded[i].axis) << i;
        EXPECT_EQ(replayed[i].time - replayed[0].time, recorded[i].time - recorded[0].time) << i;
    }
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(&engine.prefs(), store);
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
    EXPECT_FALSE(recorder.recording());
}

TEST(ReplayWatch, WithNothingRecordedItDoesNothing)
{
    registerAllTypes(TypeRegistry::global());
    Engine engine;
    installServices(engine, true);
    ReplayPlayer& player = ReplayPlayer::install(engine);
    engine.scenes().mapIndex(4, FG_TEST_DATA "/fixtures/replay/WatchMission.json");
    ASSERT_FALSE(engine.scenes().loadIndexNow(4));
    for (int frame = 0; frame < 70; ++frame) {
        engine.runFrame(1.0f / 60.0f);
    }
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 4);
}

} // namespace
} // namespace fg
