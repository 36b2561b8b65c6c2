#include "hazards/OnDestruction.h"
#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

// The blackened body is the running mission's: the next load of any scene draws the plane in its
// own colours again, whichever menu led there.
TEST(OnDestructionMaterial, ObstacleCrashBlackensTheBodyUntilTheSceneIsLoadedAgain)
{
    registerAllTypes(TypeRegistry::global());
    Engine engine;
    engine.scenes().setContentRoot(FG_CONTENT_DIR);
    engine.scenes().mapIndex(4, FG_TEST_DATA "/fixtures/hazards/CrashMission.json");
    ASSERT_FALSE(engine.scenes().loadIndexNow(4).has_value());
    engine.runFrame(1.0f / 60.0f);
    auto* crash = engine.world().findFirst<OnDestruction>();
    ASSERT_NE(crash, nullptr);

    crash->AirPort_Accident();
    for (int i = 0; i < 29; ++i) {
        engine.runFrame(1.0f / 60.0f);
    }
    ASSERT_NE(engine.world().material("PlaneBody"), nullptr);
    EXPECT_EQ(engine.world().material("PlaneBody")->color, Color(1.0f, 1.0f, 1.0f, 1.0f));
    engine.runFrame(1.0f / 60.0f);
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(engine.world().material("PlaneBody")->color, Color(0.0f, 0.0f, 0.0f, 1.0f));

    ASSERT_FALSE(engine.scenes().loadIndexNow(4).has_value());
    EXPECT_EQ(engine.world().material("PlaneBody")->color, Color(1.0f, 1.0f, 1.0f, 1.0f));
}

} // namespace
} // namespace fg
