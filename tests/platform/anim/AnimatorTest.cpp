#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace fg::test {
namespace {

using nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;

// A landing gear: "Down" and "Up" by the bool "GearUp", and a trigger that folds it from "Down".
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        animator.setParameters(json::parse(R"([
            {"name": "GearUp", "type": "bool", "default": false},
            {"name": "Fold", "type": "trigger"}])"));
        animator.setStates(json::parse(R"([
            {"name": "Down", "pose": {"Gear": {"localPosition": [0, -1, 0], "localEulerAngles": [0, 0, 0]}},
             "transitions": [{"to": "Up", "when": {"GearUp": true}, "blend": 0.5},
                             {"to": "Folded", "when": {"Fold": true}, "blend": 0}]},
            {"name": "Up", "pose": {"Gear": {"localPosition": [0, 0, 0], "localEulerAngles": [90, 0, 0]}},
             "transitions": [{"to": "Down", "when": {"GearUp": false}, "blend": 0}]},
            {"name": "Folded", "pose": {"Gear": {"localScale": [0.5, 0.5, 0.5]}}}])"));
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine.runFrame(kFrame);
        }
    }
    float gearY() const { return gear.transform().localPosition().y; }

    Engine engine;
    SceneObject& plane = engine.world().createObject("Plane");
    SceneObject& gear = engine.world().createObject("Gear", &plane);
    Animator& animator = plane.addComponent<Animator>();
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndBlendsABoolTransitionOverItsTime)
{
    frames(1);
    EXPECT_EQ(animator.currentState(), "Down");
    EXPECT_FLOAT_EQ(gearY(), -1.0f);
    animator.setBool("GearUp", true);
    EXPECT_TRUE(animator.getBool("GearUp"));
    frames(15); // 0.25 s of a 0.5 s blend
    EXPECT_EQ(animator.currentState(), "Up");
    EXPECT_NEAR(gearY(), -0.5f, 1e-4f);
    EXPECT_TRUE(animator.isBlending());
    frames(15);
    EXPECT_NEAR(gearY(), 0.0f, 1e-5f);
    EXPECT_NEAR(gear.transform().localEulerAngles().x, 90.0f, 1e-2f);
    EXPECT_FALSE(animator.isBlending());
    animator.setBool("GearUp", false);
    frames(1); // blend 0 snaps
    EXPECT_EQ(animator.currentState(), "Down");
    EXPECT_FLOAT_EQ(gearY(), -1.0f);
}

TEST_F(AnimatorTest, BlendsInScaledTime)
{
    frames(1);
    engine.time().setTimeScale(0.0f);
    animator.setBool("GearUp", true);
    frames(60);
    EXPECT_EQ(animator.currentState(), "Up");
    EXPECT_FLOAT_EQ(gearY(), -1.0f);
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItFires)
{
    frames(1);
    animator.setTrigger("Fold");
    EXPECT_TRUE(animator.getBool("Fold"));
    frames(1);
    EXPECT_EQ(animator.currentState(), "Folded");
    EXPECT_FALSE(animator.getBool("Fold"));
    EXPECT_FLOAT_EQ(gear.transform().localScale().x, 0.5f);
}

TEST_F(AnimatorTest, TriggerThatFiresNothingStaysSet)
{
    animator.setBool("GearUp", true);
    frames(1); // Down -> Up; "Up" has no transition on the trigger
    animator.setTrigger("Fold");
    frames(5);
    EXPECT_TRUE(animator.getBool("Fold"));
    animator.setBool("GearUp", false);
    frames(1); // back to Down ...
    frames(1); // ... where the waiting trigger fires
    EXPECT_EQ(animator.currentState(), "Folded");
    EXPECT_FALSE(animator.getBool("Fold"));
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsPoseAndEvaluatesNothing)
{
    frames(1);
    animator.setBool("GearUp", true);
    frames(15);
    animator.setEnabled(false);
    gear.transform().setLocalScale(glm::vec3(2.0f)); // not in "Up"'s pose either way
    frames(60);
    EXPECT_NEAR(gearY(), -0.5f, 1e-4f);
    animator.setBool("GearUp", false); // recorded, applied once enabled
    frames(5);
    EXPECT_EQ(animator.currentState(), "Up");
    animator.setEnabled(true);
    frames(1);
    EXPECT_EQ(animator.currentState(), "Down");
    EXPECT_FLOAT_EQ(gearY(), -1.0f);
    EXPECT_FLOAT_EQ(gear.transform().localScale().x, 2.0f);
}

TEST_F(AnimatorTest, UnknownParameterIsWarnedAboutOnce)
{
    Log::clearCaptured();
    animator.setBool("Flaps", true);
    animator.setBool("Flaps", true);
    animator.setTrigger("GearUp"); // a bool, not a trigger
    EXPECT_FALSE(animator.getBool("Flaps"));
    int warnings = 0;
    for (const std::string& line : Log::captured()) {
        warnings += line.find("'Flaps'") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(Log::capturedContains("no trigger parameter 'GearUp'"));
}

struct BrokenTable {
    const char* parameters;
    const char* states;
    const char* message;
};

class AnimatorBrokenTableTest : public ::testing::TestWithParam<BrokenTable> { };

TEST_P(AnimatorBrokenTableTest, IsLoggedWithThePlaceAndDoesNothing)
{
    Engine engine;
    SceneObject& o = engine.world().createObject("Gearbox");
    engine.world().createObject("Gear", &o);
    Log::clearCaptured();
    auto& a = o.addComponent<Animator>();
    a.setParameters(json::parse(GetParam().parameters));
    a.setStates(json::parse(GetParam().states));
    engine.runFrame(kFrame);
    EXPECT_TRUE(Log::capturedContains("Animator /Gearbox: ")) << GetParam().message;
    EXPECT_TRUE(Log::capturedContains(GetParam().message));
    EXPECT_EQ(a.currentState(), "");
    EXPECT_EQ(o.findChild("Gear")->transform().localPosition(), glm::vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Tables, AnimatorBrokenTableTest,
    ::testing::Values(
        BrokenTable { R"([{"name": "Up", "type": "int"}])", "[]", "must be \"bool\" or \"trigger\"" },
        BrokenTable {
            "[]", R"([{"name": "A", "transitions": [{"to": "B", "when": {"x": true}}]}])", "no state 'B'" },
        BrokenTable {
            "[]", R"([{"name": "A", "transitions": [{"to": "A", "when": {}}]}])", "cannot lead to itself" },
        BrokenTable { "[]",
            R"([{"name": "A"}, {"name": "B", "transitions": [{"to": "A", "when": {"x": true}}]}])",
            "no parameter 'x'" },
        BrokenTable { "[]", R"([{"name": "A", "pose": {"Gear": {"localPosition": [1, 2]}}}])",
            "\"localPosition\" must be three numbers" },
        BrokenTable { "[]", R"({"name": "A"})", "'states' must be a list" }));

} // namespace
} // namespace fg::test

namespace fg::test {
namespace {

TEST(AnimatorCopyTest, CopyOfAnInactiveTemplateStartsInItsFirstStateWithoutAWarning)
{
    Engine engine;
    SceneObject& plane = engine.world().createObject("Plane");
    engine.world().createObject("Gear", &plane);
    plane.setActive(false);
    auto& animator = plane.addComponent<Animator>();
    animator.setStates(
        nlohmann::json::parse(R"([{"name": "Down", "pose": {"Gear": {"localPosition": [0, -1, 0]}}}])"));
    Log::clearCaptured();
    SceneObject& copy = engine.world().instantiate(plane, glm::vec3(0), glm::quat(1, 0, 0, 0));
    copy.setActive(true);
    engine.runFrame(kFrame);
    EXPECT_FALSE(Log::capturedContains("there is no state"));
    EXPECT_EQ(copy.getComponent<Animator>()->currentState(), "Down");
}

} // namespace
} // namespace fg::test
