/*
 * Checks how an animator swaps a solid propeller for a textured blur disc and how it turns the
 * propeller. The fixture builds an inactive plane and a tagged throttle lever, so a test can
 * change fields or note positions before wake() activates the plane. Some tests then call
 * animate() directly with a lever value, a throttle and a time step, while the last two run whole
 * engine frames, in which the lever is found in the scene. m_PropellorBlurState ties the tests
 * together: -1 before any animation, 0 for the solid propeller, above that the index of the disc's
 * texture.
 */
#include "aircraft/AeroplanePropellerAnimator.h"
#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/Scrollbar.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace fg {
namespace {

// A plane with a solid propeller and a blur disc beside it, and a throttle lever on the HUD.
class Propeller : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllTypes(TypeRegistry::global());
        World& world = engine.world();
        SceneObject& lever = world.createObject("Lever");
        lever.setTag("Throttle");
        bar = &lever.addComponent<Scrollbar>();

        plane = &world.createObject("Plane");
        // Inactive while it is built, so the animator wakes only in wake(), after the references
        // below have been set.
        plane->setActive(false);
        SceneObject& model = world.createObject("Model", plane);
        model.transform().setLocalPosition({ 0.0f, 0.0f, 3.0f });
        solid = &model.addComponent<MeshRenderer>();
        SceneObject& disc = world.createObject("Blur", plane);
        // The disc starts as a sibling of the propeller, 0.2 ahead of it. Were its local position
        // kept on reparenting, it would jump to 3.0 + 3.2 = 6.2, which the first test would
        // notice.
        disc.transform().setLocalPosition({ 0.0f, 0.0f, 3.2f });
        blur = &disc.addComponent<MeshRenderer>();
        animator = &plane->addComponent<AeroplanePropellerAnimator>();
        animator->m_PropellorModel = &model;
        animator->m_PropellorBlur = &disc;
        animator->m_PropellorModelRenderer = solid;
        // Entry 0 is never drawn, because state 0 means the solid propeller; a state above 0
        // indexes this list directly.
        animator->m_PropellorBlurTextures = { "unused", "blur1", "blur2" };
    }

    void wake() { plane->setActive(true); }

    Engine engine;
    Scrollbar* bar = nullptr;
    SceneObject* plane = nullptr;
    MeshRenderer* solid = nullptr;
    MeshRenderer* blur = nullptr;
    AeroplanePropellerAnimator* animator = nullptr;
};

TEST_F(Propeller, WakingUpHangsTheDiscOnThePropellerWhereItWas)
{
    const glm::vec3 before = blur->transform().position();
    wake();
    EXPECT_EQ(blur->object().parent(), animator->m_PropellorModel.get());
    EXPECT_NEAR(glm::distance(blur->transform().position(), before), 0.0f, 1e-5f);
    EXPECT_EQ(animator->m_PropellorBlurRenderer.get(), blur);
    // -1 matches no real state, so the first animate() counts as a change even when it selects
    // state 0.
    EXPECT_EQ(animator->m_PropellorBlurState, -1);
}

struct BlurCase {
    std::vector<std::string> textures;
    float throttle;
    int state;
};

class BlurState : public Propeller, public ::testing::WithParamInterface<BlurCase> { };

TEST_P(BlurState, ShowsTheSolidPropellerOrTheDiscWithItsTexture)
{
    const BlurCase c = GetParam();
    animator->m_PropellorBlurTextures = c.textures;
    wake();
    // Lever and time step are zero, so the throttle alone decides the outcome.
    animator->animate(0.0f, c.throttle, 0.0f);
    EXPECT_EQ(animator->m_PropellorBlurState, c.state);
    EXPECT_EQ(solid->enabled(), c.state == 0);
    EXPECT_EQ(blur->enabled(), c.state != 0);
    if (c.state != 0) {
        EXPECT_EQ(blur->drawMaterial()->texture, c.textures[static_cast<std::size_t>(c.state)]);
    }
}

const std::vector<std::string> kThree = { "unused", "blur1", "blur2" };

INSTANTIATE_TEST_SUITE_P(Table, BlurState,
    ::testing::Values(BlurCase { kThree, 0.0f, 0 }, BlurCase { kThree, 0.25f, 0 }, // the start is not above
        BlurCase { kThree, 0.3f, 0 }, BlurCase { kThree, 0.375f, 1 }, BlurCase { kThree, 0.5f, 2 },
        BlurCase { kThree, 1.0f, 2 }, BlurCase { { "only" }, 1.0f, 0 }, // one texture: never a blur
        BlurCase { {}, 1.0f, 0 })); // none at all: the solid propeller, not a crash

TEST_F(Propeller, AStateIsAppliedOnlyWhenItChanges)
{
    wake();
    animator->animate(0.0f, 0.5f, 0.0f);
    ASSERT_FALSE(solid->enabled());
    solid->setEnabled(true); // someone else switched it; the same state does not fight back
    // Throttles 0.5 and 0.6 both give state 2, so this call must leave the renderers alone; 0.1
    // below gives state 0 and is applied.
    animator->animate(0.0f, 0.6f, 0.0f);
    EXPECT_TRUE(solid->enabled());
    animator->animate(0.0f, 0.1f, 0.0f);
    EXPECT_TRUE(solid->enabled());
    EXPECT_FALSE(blur->enabled());
}

TEST_F(Propeller, TheLeverSpinsItAndTheFlightModelThrottleDoesNot)
{
    wake();
    const glm::quat start = solid->transform().localRotation();
    animator->animate(0.0f, 1.0f, 0.1f);
    EXPECT_NEAR(glm::angle(glm::inverse(start) * solid->transform().localRotation()), 0.0f, 1e-4f);
    EXPECT_EQ(animator->m_PropellorBlurState, 2);

    // Lever 0.5 for 1/300 s: 500 × 0.5 × 60 / 300 = 50 degrees about the local y axis.
    animator->animate(0.5f, 0.0f, 1.0f / 300.0f);
    const glm::quat turn = glm::inverse(start) * solid->transform().localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 50.0f, 1e-2f);
    // Only the axis is checked here, so either sign of y passes; the next test also pins the
    // direction of the turn.
    EXPECT_NEAR(std::abs(glm::axis(turn).y), 1.0f, 1e-4f);
}

TEST_F(Propeller, EveryFrameReadsTheLeverFoundByItsTag)
{
    wake();
    // This frame lets the lever be found and read at its initial value, so the rotation noted next
    // is a clean starting point.
    engine.runFrame(1.0f / 60.0f);
    const glm::quat before = solid->transform().localRotation();
    bar->setValue(1.0f);
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(animator->Scroll_Bar.get(), &bar->object());
    // 500 × 1 × 60 / 60 = 500 degrees about y: the blade's forward end points 140 degrees round.
    const glm::vec3 blade = glm::inverse(before) * solid->transform().localRotation() * glm::vec3(0, 0, 1);
    // 500 - 360 = 140. Comparing a turned point avoids the ambiguity of a quaternion's angle
    // beyond half a turn, and the sign of x shows the direction.
    const float expected = glm::radians(140.0f);
    EXPECT_NEAR(blade.x, std::sin(expected), 1e-3f);
    EXPECT_NEAR(blade.y, 0.0f, 1e-3f);
    EXPECT_NEAR(blade.z, std::cos(expected), 1e-3f);
}

TEST_F(Propeller, WhileTheLeverIsHiddenItKeepsTurningAtTheLastLeverValue)
{
    wake();
    bar->setValue(1.0f);
    engine.runFrame(1.0f / 60.0f);
    bar->object().setActive(false); // the control dialogue hides the HUD
    const glm::quat before = solid->transform().localRotation();
    // The lever's 1.0 was read in the frame before it was hidden. If hiding it counted as zero,
    // the blade would stay at z = 1.
    engine.runFrame(1.0f / 60.0f);
    // As with the lever showing: 500 degrees about y in a sixtieth of a second at full lever.
    const glm::vec3 blade = glm::inverse(before) * solid->transform().localRotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(blade.x, std::sin(glm::radians(140.0f)), 1e-3f);
    EXPECT_NEAR(blade.z, std::cos(glm::radians(140.0f)), 1e-3f);
}

} // namespace
} // namespace fg
