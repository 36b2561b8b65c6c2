#include "pilot/PilotWalkCycle.h"
#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace fg {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class WalkCycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllTypes(TypeRegistry::global());
        World& world = engine.world();
        figure = &world.createObject("Pilot");
        gait = &figure->addComponent<PilotWalkCycle>();
        gait->LeftArm = &world.createObject("LeftArm", figure);
        gait->RightArm = &world.createObject("RightArm", figure);
        gait->LeftLeg = &world.createObject("LeftLeg", figure);
        gait->RightLeg = &world.createObject("RightLeg", figure);
        engine.runFrame(kFrame);
    }

    /// Frames in which the figure moves `speed` m/s forward (whatever moves it).
    void walk(float speed, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            Transform& t = figure->transform();
            t.setPosition(t.position() + glm::vec3(0.0f, 0.0f, speed * kFrame));
            engine.runFrame(kFrame);
        }
    }

    /// A limb's swing, degrees about its local x (negative: forward), -180 to 180.
    static float angle(const ObjectRef& limb)
    {
        const float x = std::fmod(limb->transform().localEulerAngles().x + 540.0f, 360.0f) - 180.0f;
        return std::abs(x) < 1e-4f ? 0.0f : x;
    }

    Engine engine;
    SceneObject* figure = nullptr;
    PilotWalkCycle* gait = nullptr;
};

TEST_F(WalkCycle, WalkingSwingsOppositeArmAndLegTogetherAndStoppingStandsStill)
{
    walk(gait->fullStrideSpeed, 50);
    EXPECT_GT(gait->swing(), 0.95f);
    // Somewhere in a stride the limbs are well out; always left against right, and each arm with
    // the opposite leg.
    float widest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        walk(gait->fullStrideSpeed, 1);
        EXPECT_NEAR(angle(gait->LeftArm), -angle(gait->RightArm), 0.01f);
        EXPECT_NEAR(angle(gait->LeftLeg), -angle(gait->RightLeg), 0.01f);
        EXPECT_GE(angle(gait->LeftArm) * angle(gait->RightLeg), -0.01f);
        widest = std::max(widest, std::abs(angle(gait->LeftArm)));
    }
    EXPECT_GT(widest, 0.9f * gait->armSwing);

    // Stopped: the swing dies away and the limbs hang straight.
    walk(0.0f, 120);
    EXPECT_EQ(gait->swing(), 0.0f);
    for (const ObjectRef* limb : { &gait->LeftArm, &gait->RightArm, &gait->LeftLeg, &gait->RightLeg }) {
        EXPECT_NEAR(angle(*limb), 0.0f, 0.01f);
    }
}

TEST_F(WalkCycle, ASlowWalkSwingsLessAndAPutBackFigureTakesNoStep)
{
    walk(0.5f * gait->fullStrideSpeed, 120);
    EXPECT_NEAR(gait->swing(), 0.5f, 0.02f);

    walk(0.0f, 120);
    // A reset zone moves the figure 30 m in one frame: no stride comes of it.
    Transform& t = figure->transform();
    t.setPosition(t.position() + glm::vec3(30.0f, 0.0f, 0.0f));
    engine.runFrame(kFrame);
    EXPECT_EQ(gait->swing(), 0.0f);
}

TEST_F(WalkCycle, AFrozenGameHoldsThePose)
{
    walk(gait->fullStrideSpeed, 40);
    const float held = angle(gait->LeftLeg);
    engine.time().setTimeScale(0.0f);
    walk(0.0f, 30);
    EXPECT_EQ(angle(gait->LeftLeg), held);
}

} // namespace
} // namespace fg
