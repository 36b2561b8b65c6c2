/*
 * Stores HUD preferences, builds a canvas with the settings component beside it, and checks what
 * one frame makes of them; the preferences must be stored before that frame, as the component
 * reads them at its start.
 */
#include "mission/HudSettings.h"
#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

struct HudCase {
    // Tells a missing key from a stored 0: without the key the scale is 1.0, with a stored 0 it is
    // 0.9.
    bool storeSize;
    int size;
    int outline;
    float scale;
    bool contrast;
};

class HudSettingsTest : public ::testing::TestWithParam<HudCase> { };

TEST_P(HudSettingsTest, TheStoredSettingsReachTheHudCanvasAtStart)
{
    const HudCase& c = GetParam();
    registerAllTypes(TypeRegistry::global());
    Engine engine;
    if (c.storeSize) {
        engine.prefs().setInt("HudSize", c.size);
    }
    engine.prefs().setInt("HudOutline", c.outline);
    SceneObject& hud = engine.world().createObject("Hud");
    Canvas& canvas = hud.addComponent<Canvas>();
    hud.addComponent<HudSettings>();
    engine.runFrame(0.0f);
    EXPECT_FLOAT_EQ(canvas.userScale, c.scale);
    EXPECT_EQ(canvas.highContrast, c.contrast);
}

// Sizes are percentages held within 90 to 130, so 500 gives 1.3 and 0 gives 0.9. An outline of 2
// does not count as on.
INSTANTIATE_TEST_SUITE_P(Table, HudSettingsTest,
    ::testing::Values(HudCase { false, 0, 0, 1.0f, false }, // the defaults change nothing
        HudCase { true, 130, 1, 1.3f, true }, HudCase { true, 90, 0, 0.9f, false },
        HudCase { true, 500, 2, 1.3f, false }, HudCase { true, 0, 0, 0.9f, false }));

} // namespace
} // namespace fg
