#include "mission/GameControllerScript.h"
#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

// The plane materials are shared assets that only scenarios cannot reach: a crash blackens them,
// the pause and level-clear menus make them white again, the game-over menu leaves them be.
class PlaneMaterials : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllTypes(TypeRegistry::global());
        engine.scenes().mapIndex(1, FG_TEST_DATA "/fixtures/mission/Mission.json");
        ASSERT_FALSE(engine.scenes().loadIndexNow(1).has_value());
        engine.runFrame(1.0f / 60.0f);
        controller = engine.world().findFirst<GameControllerScript>();
        ASSERT_NE(controller, nullptr);
        body = engine.world().material("PlaneBody");
        ASSERT_NE(body, nullptr);
        body->color = Color(0.0f, 0.0f, 0.0f, 1.0f);
    }

    Engine engine;
    GameControllerScript* controller = nullptr;
    Material* body = nullptr;
};

TEST_F(PlaneMaterials, PauseMenuResetsThemForAnyOption)
{
    controller->pauseElements(99);
    EXPECT_EQ(body->color, Color(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST_F(PlaneMaterials, LevelClearMenuResetsThemForAnyOption)
{
    controller->levelClearMenu(-4);
    EXPECT_EQ(body->color, Color(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST_F(PlaneMaterials, GameOverMenuLeavesThemBlack)
{
    controller->gameOverMenu(1);
    EXPECT_EQ(body->color, Color(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(PlaneMaterials, AMissingMaterialNameIsSkipped)
{
    controller->Planes_Mat = { "NoSuchMaterial", "PlaneBody" };
    controller->pauseElements(2);
    EXPECT_EQ(body->color, Color(1.0f, 1.0f, 1.0f, 1.0f));
}

} // namespace
} // namespace fg
