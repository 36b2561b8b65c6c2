/*
 * Blackens two plane materials, restarts from the mission at index 9 and checks which material
 * turned white and which scene is active afterwards.
 */
#include "app/GameTypes.h"
#include "mission/Restart_LevelPlane.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace fg {
namespace {

// A restart makes both plane materials of the scene it leaves white again, and an unknown
// material name is skipped.
TEST(RestartLevelPlane, WhitensBothPlaneMaterialsAndLoadsTheFirstSmallPlaneMission)
{
    registerAllTypes(TypeRegistry::global());
    Engine engine;
    engine.scenes().setContentRoot(FG_CONTENT_DIR);
    // The start and the target share a fixture but not an index, so an active index of 1 can only
    // come from the restart.
    engine.scenes().mapIndex(1, FG_TEST_DATA "/fixtures/goals/GoalMission.json");
    engine.scenes().mapIndex(9, FG_TEST_DATA "/fixtures/goals/GoalMission.json");
    ASSERT_FALSE(engine.scenes().loadIndexNow(9).has_value());
    // Shared ownership keeps both materials readable after the restart has replaced the scene.
    std::shared_ptr<Material> body = engine.world().materials().at("PlaneBody");
    std::shared_ptr<Material> passenger = engine.world().materials().at("PassengerBody");
    body->color = Color(0.0f, 0.0f, 0.0f, 1.0f);
    passenger->color = Color(0.0f, 0.0f, 0.0f, 1.0f);
    auto* exits = engine.world().findFirst<Restart_LevelPlane>();
    ASSERT_NE(exits, nullptr);
    // With its name replaced, the passenger material is out of reach and must stay black, while
    // the other one still turns white.
    exits->Plane_passengermat = "NoSuchMaterial";

    exits->Restart_Level();
    EXPECT_EQ(body->color, Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(passenger->color, Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
}

} // namespace
} // namespace fg
