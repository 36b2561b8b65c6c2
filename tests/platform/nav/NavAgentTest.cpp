/*
 * Drives navigation agents over ground made of physics colliders and checks where they go, how
 * they stop and when a mesh is made. The usual path is to create colliders, build the mesh, add an
 * agent, run a few frames so that it is live, then set a destination and step the engine while
 * watching position, velocity and remaining distance. Other tests leave the build to the agent's
 * first update or to the scene load. Captured log lines are shared by the process, so the fixture
 * clears them before each test counts warnings.
 */
#include "platform/nav/NavAgent.h"
#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "support/TempFolder.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace fg::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class NavAgentTest : public ::testing::Test {
protected:
    // The member initialisers run before this body, so here navigation is added to the engine
    // before physics. It must not need the physics service at the moment it is added.
    NavAgentTest()
    {
        addPhysics(engine);
        Log::clearCaptured();
    }

    /// A box whose top face is at `top`, centred on top.x, top.z.
    SceneObject& box(const std::string& name, const glm::vec3& top, const glm::vec3& size)
    {
        SceneObject& o = world.createObject(name);
        // The collider is centred on its object, so the object goes half a height below the top: a
        // top at 3 with height 3 puts the centre at 1.5 and the box from 0 to 3.
        o.transform().setPosition(top - glm::vec3(0.0f, size.y * 0.5f, 0.0f));
        o.addComponent<BoxCollider>().size = size;
        return o;
    }

    NavAgent& agent(const glm::vec3& at)
    {
        SceneObject& o = world.createObject("Deer");
        o.transform().setPosition(at);
        return o.addComponent<NavAgent>();
    }

    void run(float seconds)
    {
        // Adding 0.5 rounds to the nearest frame. Without it, a quotient just under 6 for 0.1 s
        // would be cut to 5 frames.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine.runFrame(kFrame);
        }
    }

    static int warnings(const std::string& text)
    {
        const auto lines = Log::captured();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
            [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    // Declaration order matters: nav and world are initialised from engine, so engine has to come
    // first.
    Engine engine;
    Navigation& nav = addNavigation(engine);
    World& world = engine.world();
};

TEST_F(NavAgentTest, WalksRoundAWallToItsDestinationOnTheGround)
{
    box("Ground", { 0.0f, 0.0f, 0.0f }, { 30.0f, 1.0f, 30.0f });
    // The wall covers x from -6 to 6 and z from -0.5 to 0.5, standing on the ground, so the agent
    // has to go round one end.
    box("Wall", { 0.0f, 3.0f, 0.0f }, { 12.0f, 3.0f, 1.0f });
    ASSERT_TRUE(nav.build());
    NavAgent& deer = agent({ 0.0f, 0.0f, -6.0f });
    deer.speed = 4.0f;
    // The agent has to be live before it gets a destination; then setDestination finds the path
    // within the call, and pathPending is already false with no further frame.
    run(0.1f);
    deer.setDestination({ 0.0f, 0.0f, 6.0f });
    EXPECT_FALSE(deer.pathPending());
    // Even hugging the corners, the way is about 8.1 + 1 + 8.1 = 17.3 m, so a length over 14 m
    // proves a detour.
    EXPECT_GT(deer.remainingDistance(), 14.0f); // round the wall, longer than the straight 12 m
    bool crossedWall = false;
    float highest = -1e9f;
    float lowest = 1e9f;
    // Eight seconds at 4 m/s allow 32 m, ample for the detour, and each frame is checked because
    // the end position alone would not reveal a walk through or over the wall.
    for (int i = 0; i < 60 * 8; ++i) {
        engine.runFrame(kFrame);
        const glm::vec3 p = deer.transform().position();
        crossedWall |= std::abs(p.x) < 6.0f && std::abs(p.z) < 0.5f;
        highest = std::max(highest, p.y);
        lowest = std::min(lowest, p.y);
    }
    const glm::vec3 p = deer.transform().position();
    EXPECT_LT(glm::length(glm::vec2(p.x, p.z - 6.0f)), 0.1f);
    EXPECT_FALSE(crossedWall);
    EXPECT_LT(highest, 0.3f);
    EXPECT_GT(lowest, -0.3f);
    EXPECT_NEAR(deer.remainingDistance(), 0.0f, 0.05f);
    EXPECT_NEAR(glm::length(deer.velocity()), 0.0f, 1e-3f);
    // It faces the way it last walked: from the end of the wall towards +z.
    EXPECT_GT(deer.transform().forward().z, 0.4f);
}

TEST_F(NavAgentTest, FollowsTheHeightOfTheTerrain)
{
    SceneObject& land = world.createObject("Land");
    land.transform().setPosition({ -20.0f, 0.0f, -20.0f });
    auto& terrain = land.addComponent<TerrainCollider>();
    terrain.resolution = 2;
    terrain.size = { 40.0f, 4.0f, 40.0f };
    // Heights are fractions of size.y, with x running fastest: the first pair is the edge at z =
    // -20, the second the edge at z = 20. At z = 0 the ground is at 20 / 40 × 4 = 2 m, where the
    // agent starts.
    terrain.setHeights({ 0.0f, 0.0f, 1.0f, 1.0f }); // rising 4 m along +z
    ASSERT_TRUE(nav.build());
    NavAgent& deer = agent({ 0.0f, 2.0f, 0.0f });
    run(0.1f);
    deer.setDestination({ 0.0f, 3.0f, 10.0f });
    run(5.0f);
    const glm::vec3 p = deer.transform().position();
    EXPECT_NEAR(p.z, 10.0f, 0.1f);
    EXPECT_NEAR(p.y, 3.0f, 0.25f); // the ground there: 20 + 10 of 40 m up a 4 m rise
}

TEST_F(NavAgentTest, UnreachableDestinationGoesToTheNearestReachablePointWithOneWarning)
{
    box("Near", { 0.0f, 0.0f, 0.0f }, { 10.0f, 1.0f, 10.0f });
    // The near floor ends at z = 5 and the far one begins at z = 15, so no path joins them.
    box("Far", { 0.0f, 0.0f, 20.0f }, { 10.0f, 1.0f, 10.0f }); // 10 m of nothing between
    ASSERT_TRUE(nav.build());
    NavAgent& deer = agent({ 0.0f, 0.0f, 0.0f });
    run(0.1f);
    deer.setDestination({ 0.0f, 0.0f, 20.0f });
    run(4.0f);
    deer.setDestination({ 0.0f, 0.0f, 20.0f }); // asked again: no second warning
    run(1.0f);
    const glm::vec3 p = deer.transform().position();
    EXPECT_NEAR(p.x, 0.0f, 0.1f);
    EXPECT_GT(p.z, 4.0f); // at the near floor's far edge, less the agent's radius
    EXPECT_LT(p.z, 5.0f);
    // The path itself ends at the reachable point rather than at the requested one, so the agent
    // counts as arrived there.
    EXPECT_NEAR(deer.pathEnd().z, p.z, 0.05f);
    EXPECT_EQ(warnings("cannot be reached"), 1);
    // A reachable one says nothing.
    Log::clearCaptured();
    deer.setDestination({ 2.0f, 0.0f, 0.0f });
    EXPECT_EQ(warnings("cannot be reached"), 0);
}

/// Arrival with and without auto braking, 2 m short of the destination.
struct BrakeCase {
    const char* name;
    bool autoBraking;
};

class BrakeTest : public NavAgentTest, public ::testing::WithParamInterface<BrakeCase> { };

TEST_P(BrakeTest, StopsAtTheStoppingDistance)
{
    box("Ground", { 0.0f, 0.0f, 0.0f }, { 40.0f, 1.0f, 40.0f });
    ASSERT_TRUE(nav.build());
    NavAgent& deer = agent({ 0.0f, 0.0f, -10.0f });
    deer.speed = 5.0f;
    deer.acceleration = 5.0f;
    deer.stoppingDistance = 2.0f;
    deer.autoBraking = GetParam().autoBraking;
    run(0.1f);
    deer.setDestination({ 0.0f, 0.0f, 10.0f });
    // A negative value means not sampled yet. Only the first frame with less than 2.5 m remaining
    // is taken, which is half a metre before the stop.
    float speedHalfAMetreOut = -1.0f;
    float lastMovingSpeed = 0.0f;
    // Braking takes longest: 1 s to reach 5 m/s, 13 m at that speed in 2.6 s and 1 s to stop,
    // about 4.6 s for the 18 m, so eight seconds leave time to come to rest.
    for (int i = 0; i < 60 * 8; ++i) {
        engine.runFrame(kFrame);
        const float v = glm::length(deer.velocity());
        if (v > 0.0f) {
            lastMovingSpeed = v;
        }
        if (speedHalfAMetreOut < 0.0f && deer.remainingDistance() < 2.5f) {
            speedHalfAMetreOut = v;
        }
    }
    EXPECT_NEAR(deer.remainingDistance(), 2.0f, 0.02f);
    EXPECT_NEAR(deer.transform().position().z, 8.0f, 0.05f);
    EXPECT_NEAR(glm::length(deer.velocity()), 0.0f, 1e-3f);
    if (GetParam().autoBraking) {
        EXPECT_LT(speedHalfAMetreOut, 2.5f); // braking at 5 m/s²: √(2·5·0.5) ≈ 2.2 m/s
        EXPECT_LT(lastMovingSpeed, 1.0f);
    } else {
        EXPECT_NEAR(speedHalfAMetreOut, 5.0f, 0.01f);
        EXPECT_GT(lastMovingSpeed, 2.0f); // the last frame's step is cut short at the stop
    }
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Braking, BrakeTest,
    ::testing::Values(BrakeCase { "AutoBraking", true }, BrakeCase { "FullSpeedToTheEnd", false }),
    [](const ::testing::TestParamInfo<BrakeCase>& info) { return std::string(info.param.name); });

TEST_F(NavAgentTest, PathIsPendingUntilTheAgentIsLiveAndNoPathMeansNoDistance)
{
    box("Ground", { 0.0f, 0.0f, 0.0f }, { 20.0f, 1.0f, 20.0f });
    NavAgent& deer = agent({ 0.0f, 0.0f, 0.0f });
    // An inactive agent gets no updates, which keeps the request waiting and leaves the mesh
    // unmade.
    deer.object().setActive(false);
    run(0.1f);
    EXPECT_FALSE(deer.pathPending());
    // Zero is returned for no path as well as on arrival, so a caller cannot tell the two apart by
    // distance alone.
    EXPECT_EQ(deer.remainingDistance(), 0.0f);
    deer.setDestination({ 5.0f, 0.0f, 0.0f });
    run(0.1f);
    EXPECT_TRUE(deer.pathPending());
    EXPECT_FALSE(nav.ready()); // nobody asked for a mesh yet
    deer.object().setActive(true);
    engine.runFrame(kFrame); // its first update makes the mesh and finds the path
    EXPECT_TRUE(nav.ready());
    EXPECT_FALSE(deer.pathPending());
    EXPECT_NEAR(deer.remainingDistance(), 5.0f, 0.2f);
}

TEST_F(NavAgentTest, BodiesTriggersAndWaterAreNoGround)
{
    // Each box is left out for a different reason: a rigidbody even though it is kinematic, a
    // trigger collider, and layer 4. They stand apart, so a single one let through would make the
    // list non-empty.
    box("Crate", { 0.0f, 1.0f, 0.0f }, { 10.0f, 1.0f, 10.0f }).addComponent<Rigidbody>().kinematic = true;
    box("Zone", { 20.0f, 1.0f, 0.0f }, { 10.0f, 1.0f, 10.0f }).getComponent<BoxCollider>()->trigger = true;
    box("Sea", { -20.0f, 1.0f, 0.0f }, { 10.0f, 1.0f, 10.0f }).setLayer(4);
    run(0.1f);
    EXPECT_TRUE(nav.collectGround().empty());
    // With no ground at all, build reports failure instead of producing an empty mesh.
    EXPECT_FALSE(nav.build());
}

TEST_F(NavAgentTest, LoadingTheSameSceneAgainTakesTheKeptMesh)
{
    // The scene text names its components by type, so the types have to be registered before
    // loading.
    registerAllTypes(TypeRegistry::global());
    TempFolder folder;
    // The two scenes differ only in the size of the ground, which is enough to need another mesh.
    auto write = [&](const std::string& name, float size) {
        const auto path = folder.path() / name;
        std::ofstream(path)
            << R"({ "name": "Field", "objects": [ { "name": "Ground", "position": [0, -0.5, 0],
            "components": [ { "type": "BoxCollider", "size": [)"
                + std::to_string(size) + ", 1, " + std::to_string(size) + R"(] } ] },
          { "name": "Deer", "components": [ { "type": "NavAgent", "destination": [3, 0, 0] } ] } ] })";
        return path;
    };
    const auto first = write("First.json", 20.0f);
    const auto second = write("Second.json", 30.0f);
    // The load returns an error on failure, so false means success. The mesh is already built when
    // it returns, before any frame has run.
    ASSERT_FALSE(engine.scenes().loadFileNow(first));
    EXPECT_EQ(nav.buildCount(), 1);
    EXPECT_TRUE(nav.ready());
    engine.runFrame(kFrame);
    auto* deer = world.find("/Deer")->getComponent<NavAgent>();
    EXPECT_FALSE(deer->pathPending());
    EXPECT_GT(deer->remainingDistance(), 2.5f);
    ASSERT_FALSE(engine.scenes().loadFileNow(second));
    EXPECT_EQ(nav.buildCount(), 2);
    // Going back to the first scene leaves the count at 2, so a mesh survives the building of
    // another one.
    ASSERT_FALSE(engine.scenes().loadFileNow(first));
    EXPECT_EQ(nav.buildCount(), 2); // kept
    EXPECT_TRUE(nav.ready());
    engine.runFrame(kFrame);
    // Looked up again because the earlier pointer belongs to the previous load.
    deer = world.find("/Deer")->getComponent<NavAgent>();
    EXPECT_GT(deer->remainingDistance(), 2.5f);
}

TEST(NavMissionTest, AnAgentWalksAcrossTheTerrainOfAMissionOnTheGround)
{
    Engine engine;
    registerAllTypes(TypeRegistry::global());
    installServices(engine, true);
    engine.scenes().setContentRoot(FG_CONTENT_DIR);
    ASSERT_FALSE(engine.scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json"));
    ASSERT_FALSE(engine.scenes().loadIndexNow(1)); // small-plane mission 1: 12 km of hills and sea
    SceneObject& o = engine.world().createObject("Deer");
    o.transform().setPosition({ 60.0f, 4.0f, -40.0f }); // by the home airport
    NavAgent& deer = o.addComponent<NavAgent>();
    deer.speed = 10.0f;
    engine.runFrame(kFrame);
    ASSERT_TRUE(engine.service<Navigation>()->ready());
    const glm::vec3 goal(260.0f, 0.0f, 160.0f);
    deer.setDestination(goal);
    EXPECT_FALSE(deer.pathPending());
    // The straight line is √(200² + 200²) ≈ 283 m. At 10 m/s that takes a little over 28 s, and
    // the loop below allows 35.
    EXPECT_GT(deer.remainingDistance(), 280.0f);
    PhysicsWorld& physics = *engine.service<PhysicsWorld>();
    float worst = 0.0f;
    for (int i = 0; i < 60 * 35; ++i) {
        engine.runFrame(kFrame);
        const glm::vec3 p = o.transform().position();
        // The ray starts 50 m above the agent and reaches 50 m below it, so the ground is found
        // whether the agent floats or sinks.
        const auto ground = physics.raycast(p + glm::vec3(0.0f, 50.0f, 0.0f), { 0.0f, -1.0f, 0.0f }, 100.0f);
        ASSERT_TRUE(ground);
        worst = std::max(worst, std::abs(p.y - ground->point.y));
    }
    const glm::vec3 p = o.transform().position();
    // Only the horizontal distance counts, as the goal's height of 0 is not the height of the
    // terrain there.
    EXPECT_LT(glm::length(glm::vec2(p.x - goal.x, p.z - goal.z)), 0.5f);
    EXPECT_LT(worst, 0.5f); // on the ground all the way, within the coarse mesh's height error
}

} // namespace
} // namespace fg::test
