/*
 * Drives HeadlessRunner with a real Engine and checks its exit status, its frame count and the
 * engine's clock. A run loads a scene by build index, then steps fixed frames until the time limit
 * or until the game quits. HeadlessQuitter is the component that makes the game quit at a known
 * frame.
 */
#include "app/HeadlessRunner.h"

#include "app/GameTypes.h"

#include "platform/core/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

/// Asks the game to quit on its `quitAfter`-th update.
class HeadlessQuitter : public Behaviour {
public:
    int quitAfter = 10;
    int updates = 0;
    void update() override
    {
        // Equality after the increment makes the request once, on that very update, so 25 gives 25
        // frames.
        if (++updates == quitAfter) {
            engine().quit();
        }
    }
    static void reflect(TypeBuilder<HeadlessQuitter>& t);
};

inline void HeadlessQuitter::reflect(TypeBuilder<HeadlessQuitter>& t)
{
    t.name("HeadlessQuitter").base<Behaviour>();
    t.field("quitAfter", &HeadlessQuitter::quitAfter);
}

class HeadlessRunnerTest : public ::testing::Test {
protected:
    HeadlessRunnerTest()
    {
        // The types have to be registered before a run reads a scene file that names them. Only
        // index 0 is mapped, which is why index 4 fails to load.
        registerAllTypes(TypeRegistry::global());
        engine.scenes().mapIndex(0, FG_TEST_DATA "/fixtures/app/Small.json");
    }
    Engine engine;
    HeadlessRunner runner { engine };
};

TEST_F(HeadlessRunnerTest, RunsSixtyFramesOfExactlyOneSixtiethPerSecond)
{
    ASSERT_EQ(runner.run(0, 2.0), 0);
    EXPECT_EQ(runner.framesRun(), 120);
    EXPECT_EQ(engine.time().frameCount(), 120u);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
}

TEST_F(HeadlessRunnerTest, StopsWhenTheGameQuits)
{
    SceneObject& keeper = engine.world().createObject("Keeper");
    // run loads scene 0 after this point, and the quitter has to outlive that load to be updated
    // at all.
    engine.world().keepAcrossLoads(keeper);
    keeper.addComponent<HeadlessQuitter>().quitAfter = 25;
    // Without --seconds the run ends only when the game asks; with them, at whichever comes first.
    ASSERT_EQ(runner.run(0, std::nullopt), 0);
    EXPECT_EQ(runner.framesRun(), 25);
}

TEST_F(HeadlessRunnerTest, AFirstSceneThatDoesNotLoadExitsTwo)
{
    EXPECT_EQ(runner.run(4, 1.0), 2);
    EXPECT_EQ(runner.framesRun(), 0);
}

} // namespace
} // namespace fg
