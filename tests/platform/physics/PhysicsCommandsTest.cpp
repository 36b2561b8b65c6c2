/*
 * Runs scenario text through the physics commands against the fixture's world and checks both the
 * state of the objects and the runner's report. Each run takes whole lines of script and returns 0
 * when they all pass or 1 when any fails.
 */
#include "ContactRecorder.h"

#include "app/PhysicsCommands.h"
#include "app/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fg::test {
namespace {

class PhysicsCommandsTest : public PhysicsFixture, public ::testing::Test {
protected:
    PhysicsCommandsTest() { addPhysicsCommands(runner); }
    int run(const std::string& text) { return runner.runText(text, "test.scenario", "."); }

    std::ostringstream out;
    std::ostringstream err;
    // Declared after out and err, and after the inherited engine, because it is built from all
    // three.
    ScenarioRunner runner { engine, out, err };
};

TEST_F(PhysicsCommandsTest, MovePlacesObjectAndBodyAndVelocitySetsTheBody)
{
    SceneObject& ball = sphere("Ball", glm::vec3(0.0f), 0.5f, true);
    auto& rb = *ball.getComponent<Rigidbody>();
    rb.gravity = false;
    EXPECT_EQ(run("move /Ball 10 20 30 0 90 0\nvelocity /Ball 0 0 5\n"), 0) << out.str();
    EXPECT_EQ(rb.position(), glm::vec3(10.0f, 20.0f, 30.0f));
    EXPECT_NEAR(rb.transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f, 0.0f, 5.0f));
    step();
    // One step lasts 0.02 s, so 5 m/s adds 0.1 m.
    EXPECT_NEAR(ball.transform().position().z, 30.0f + 5.0f * 0.02f, 1e-4f);
}

TEST_F(PhysicsCommandsTest, BadLinesFailWithAReason)
{
    world.createObject("Plain");
    // Four faults: an unknown path, too few numbers, too many, and no Rigidbody. All four are
    // counted, so a bad line does not stop the run.
    EXPECT_EQ(run("move /Missing 1 2 3\nmove /Plain 1 2\nmove /Plain 1 2 3 4\nvelocity /Plain 1 2 3\n"), 1);
    EXPECT_EQ(runner.failed(), 4) << out.str();
    EXPECT_NE(out.str().find("no Rigidbody on /Plain"), std::string::npos) << out.str();
    // A plain object is still moved.
    EXPECT_EQ(run("move /Plain 1 2 3\n"), 0);
    EXPECT_EQ(world.find("/Plain")->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

} // namespace
} // namespace fg::test
