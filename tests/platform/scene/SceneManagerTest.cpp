/*
 * Drives the SceneManager through a real Engine: scene loads outside and inside a frame, async
 * handles, failed loads and what survives a change of scene. The fixture reads a catalogue that
 * maps build indices to files, loads scene 0, and lets tests step time with frame(). Further tests
 * load each scene of the shipped catalogue and feed the catalogue reader broken files, which must
 * be refused without touching the entries already there.
 */
#include "SceneTestTypes.h"

#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fg::test {
namespace {

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerSceneTestTypes();
        Log::setStderr(false);
        Log::clearCaptured();
        // An empty optional means success. A fatal failure in SetUp makes gtest skip the test
        // body, so the tests can rely on scene 0 being loaded.
        ASSERT_EQ(scenes.loadCatalogue(sceneFixtures() / "manager" / "catalogue.json"), std::nullopt);
        scenes.loadScene(0);
        ASSERT_NE(world.find("/First"), nullptr);
    }
    void TearDown() override { Log::setStderr(true); }
    void frame() { engine.runFrame(1.0f / 60.0f); }

    // world and scenes are references taken from engine, so engine must be declared before them.
    Engine engine;
    World& world = engine.world();
    SceneManager& scenes = engine.scenes();
};

TEST_F(SceneManagerTest, LoadsAtOnceOutsideAFrame)
{
    EXPECT_EQ(scenes.activeSceneIndex(), 0);
    EXPECT_EQ(scenes.activeSceneName(), "First scene");
    // No frame is running, so the change is complete when the call returns.
    scenes.loadScene(1);
    EXPECT_EQ(world.find("/First"), nullptr);
    EXPECT_NE(world.find("/Second/Ground"), nullptr);
    EXPECT_EQ(scenes.activeSceneIndex(), 1);
    EXPECT_NE(world.material("Sky"), nullptr);
}

TEST_F(SceneManagerTest, ALoadAskedForInAFrameHappensAtTheNextFrameBoundary)
{
    // The component belongs to the first scene, so this pointer must not be used once the second
    // frame has replaced that scene.
    auto* requester = world.find("/First")->getComponent<SceneRequester>();
    requester->index = 1;
    // SceneRequester::update() calls loadScene(1) during this frame and then resets its index to
    // -1, so it asks only once.
    frame();
    EXPECT_NE(world.find("/First"), nullptr); // nothing changes under the frame that asked
    EXPECT_TRUE(scenes.loadPending());
    frame();
    EXPECT_EQ(world.find("/First"), nullptr);
    EXPECT_NE(world.find("/Second"), nullptr);
    EXPECT_EQ(scenes.activeSceneIndex(), 1);
}

TEST_F(SceneManagerTest, AsyncHandleIsDoneOnceTheNewSceneReplacedTheOld)
{
    // Scene 2 cannot be loaded, as the failed-load test below shows. The newer request for scene 1
    // replaces it before a frame runs, and the older handle still becomes done, so code waiting on
    // it does not wait forever.
    auto older = scenes.loadSceneAsync(2);
    auto load = scenes.loadSceneAsync(1); // the newest request wins
    EXPECT_FALSE(load->isDone());
    EXPECT_NE(world.find("/First"), nullptr);
    frame();
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_TRUE(older->isDone());
    EXPECT_NE(world.find("/Second"), nullptr);
    EXPECT_EQ(world.find("/First"), nullptr);
    EXPECT_EQ(scenes.activeSceneIndex(), 1);
}

TEST_F(SceneManagerTest, FailedLoadWhilePlayingIsLoggedAndTheSceneStays)
{
    auto load = scenes.loadSceneAsync(2);
    frame();
    // Done means finished, not successful; failed() has to be asked separately.
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_NE(world.find("/First"), nullptr);
    EXPECT_EQ(scenes.activeSceneIndex(), 0);
    EXPECT_TRUE(Log::capturedContains("NoSuchType"));
    EXPECT_TRUE(Log::capturedContains("the current scene stays"));
}

TEST_F(SceneManagerTest, UnknownBuildIndexIsAnError)
{
    // loadIndexNow() hands the error back to its caller, and the current scene stays in place.
    auto error = scenes.loadIndexNow(7);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->message.find("build index 7"), std::string::npos);
    EXPECT_NE(world.find("/First"), nullptr);
}

TEST_F(SceneManagerTest, KeptObjectsSurviveAndPendingDelayedCallsAreDropped)
{
    SceneObject& kept = world.createObject("Kept");
    auto& probe = kept.addComponent<TestProbe>();
    world.keepAcrossLoads(kept);
    // The delay of 0.05 s is about three frames of 1/60 s. Ten frames, about 0.17 s, leave ample
    // room for the call to arrive if the load had not dropped it.
    engine.schedule(probe, "ping", 0.05);
    scenes.loadScene(1);
    EXPECT_EQ(world.find("/Kept"), &kept);
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    EXPECT_EQ(probe.pings, 0);
    // The same call on the same probe now arrives, which shows that the zero above came from the
    // load and not from a call that could never run.
    engine.schedule(probe, "ping", 0.05); // delayed calls made after the load run
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    EXPECT_EQ(probe.pings, 1);
}

TEST(ShippedContent, EveryCatalogueSceneLoads)
{
    registerAllTypes(TypeRegistry::global());
    Engine engine;
    const std::filesystem::path content = FG_CONTENT_DIR;
    engine.scenes().setContentRoot(content);
    ASSERT_EQ(engine.scenes().loadCatalogue(content / "scenes" / "catalogue.json"), std::nullopt);
    // With an empty catalogue the loop below would pass without checking anything.
    ASSERT_TRUE(engine.scenes().sceneFile(0).has_value());
    for (const auto& [index, file] : engine.scenes().catalogue()) {
        auto error = engine.scenes().loadIndexNow(index);
        // gtest evaluates the streamed message only on failure, so error is read only when it
        // holds a value.
        EXPECT_FALSE(error.has_value()) << error->describe();
        EXPECT_EQ(engine.scenes().activeSceneIndex(), index);
    }
}

struct CatalogueCase {
    const char* text; ///< nullptr: no file at all
    // Text that the reported error must contain.
    const char* message;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CatalogueCase. It prints the message because text may be null.
void PrintTo(const CatalogueCase& c, std::ostream* os)
{
    *os << '"' << c.message << '"';
}

class SceneCatalogueErrors : public ::testing::TestWithParam<CatalogueCase> { };

TEST_P(SceneCatalogueErrors, SayWhatIsWrongAndKeepTheCatalogue)
{
    Engine engine;
    // One entry is present beforehand, so the test can see whether a refused file changes the
    // catalogue.
    engine.scenes().mapIndex(0, "kept.json");
    // Each case writes into a folder of its own: ctest runs the cases of this table in parallel.
    TempFolder folder;
    const auto file = folder / "bad_catalogue.json";
    if (GetParam().text) {
        TempFolder::writeFile(file, GetParam().text);
    }
    SceneLimits limits;
    // The other rows must stay below 120 bytes, or they would run into the size limit instead of
    // their own fault.
    limits.maxCatalogueBytes = 120;
    engine.scenes().setLimits(limits);
    auto error = engine.scenes().loadCatalogue(file);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(GetParam().message), std::string::npos) << *error;
    EXPECT_NE(error->find("bad_catalogue.json"), std::string::npos) << *error;
    ASSERT_EQ(engine.scenes().catalogue().size(), 1u);
    EXPECT_EQ(engine.scenes().sceneFile(0), std::filesystem::path("kept.json"));
}

// 2147483647 is the largest 32-bit int, and 4294967297 is 2^32 + 1, which would turn into a
// valid-looking 1 if it were cut to 32 bits. The last row is a well-formed catalogue padded with
// blanks, so its size is the only fault.
INSTANTIATE_TEST_SUITE_P(BadCatalogues, SceneCatalogueErrors,
    ::testing::Values(CatalogueCase { nullptr, "cannot read" },
        CatalogueCase { "{\"scenes\": [", "a catalogue is" }, CatalogueCase { "[]", "a catalogue is" },
        CatalogueCase { R"({"scenes": [{"file": "a.json"}]})", "integer \"index\"" },
        CatalogueCase { R"({"scenes": [{"index": 0}]})", "string \"file\"" },
        CatalogueCase { R"({"scenes": [{"index": -1, "file": "a.json"}]})", "-1 is outside 0 to 2147483647" },
        CatalogueCase { R"({"scenes": [{"index": 4294967297, "file": "a.json"}]})",
            "4294967297 is outside 0 to 2147483647" },
        CatalogueCase { R"({"scenes": [{"index": 1, "file": "a.json"}, {"index": 1, "file": "b.json"}]})",
            "listed twice" },
        CatalogueCase {
            R"({"scenes": [{"index": 1, "file": "a.json", "file": "b.json"}]})", "appears twice" },
        // A repeated key before a syntax error is the fault reported.
        CatalogueCase { R"({"scenes": [{"file": "a.json", "file": "b.json", ]})", "appears twice" },
        CatalogueCase { R"({"scenes": [{"file": "a.json", ]})", "parse error at line 1" },
        CatalogueCase {
            R"({"scenes": [{"index": 1, "file": "a.json"}]}                                                                                 )",
            "it is larger than the catalogue size limit (120 bytes)" }));

} // namespace
} // namespace fg::test
