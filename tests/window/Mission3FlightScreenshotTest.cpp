#include "PictureChecks.h"
#include "app/Autopilot.h"
#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/gl/TextureImage.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/window/WindowRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

// Opens a real window: run under `xvfb-run -a -s "-screen 0 1280x720x24"`. Without a display it skips.

namespace fg {
namespace {

using test::pictureShare;
using test::Rgb;
using test::WindowSize;

constexpr int kMissionThree = 3;

// The late-afternoon sky: blue overhead, warm towards the horizon.
bool eveningSky(const Rgb& p)
{
    return (p.b > p.r + 0.1f && p.b > p.g) || (p.r > 0.75f && p.g > 0.55f && p.b > 0.4f && p.r > p.b + 0.1f);
}
// The red plane in the warm light, which adds a little green to it.
bool redPlane(const Rgb& p)
{
    return p.r > 0.55f && p.r > p.g + 0.3f && p.r > p.b + 0.3f;
}
// Bare rock and scree of the ranges, sunlit: greyish brown, neither green nor blue.
bool rock(const Rgb& p)
{
    return p.r > 0.3f && p.r >= p.g && p.g > p.b && p.r - p.b < 0.3f;
}
bool lake(const Rgb& p)
{
    return p.b > p.r + 0.08f && p.b < 0.8f && p.r < 0.55f;
}
bool ringCyan(const Rgb& p)
{
    return p.g > 0.6f && p.b > 0.6f && p.r < 0.45f;
}
bool flame(const Rgb& p)
{
    return p.r > 0.85f && p.g > 0.55f && p.b < 0.55f && p.r > p.b + 0.35f;
}
// Smoke: a grey darker than the hazy sky and the sunlit rock behind it.
bool smoke(const Rgb& p)
{
    return p.r < 0.5f && p.r > 0.2f && std::abs(p.r - p.b) < 0.06f && std::abs(p.g - p.b) < 0.06f;
}
bool arrowOrange(const Rgb& p)
{
    return p.r > 0.85f && p.g > 0.25f && p.g < 0.65f && p.b < 0.25f;
}

class Mission3FlightScreenshot : public testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override
    {
        registerAllTypes(TypeRegistry::global());
        installServices(engine, true);
        Autopilot::install(engine).setEnabled(true);
        engine.scenes().setContentRoot(FG_CONTENT_DIR);
        ASSERT_FALSE(engine.scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json"));
    }

    // Headless frames (nothing drawn) until `reached` holds, then one second of drawn frames so
    // that the chase camera and the effects have settled; the last frame is kept as
    // mission3-NAME-WxH.png in the test folder.
    TextureImage shootWhen(
        WindowRunner& runner, const std::function<bool(const glm::vec3&)>& reached, const std::string& name)
    {
        TextureImage picture;
        EXPECT_TRUE(test::runUntilPlaneAt(engine, reached, 60 * 300)) << "the plane never got to " << name;
        EXPECT_EQ(test::shoot(runner, "mission3", name, GetParam(), picture, 59), "");
        return picture;
    }

    Engine engine;
};

// Mission 3 under the autopilot in the first small plane (the red one), as the chase camera
// sees it on a desktop's 16:9 and a phone's 20:9 screen: low over the lake with the ranges
// towering over it, deep in the gorge with its rock walls on both sides and the next ring ahead,
// the forest fire ahead past the gorge, and the airstrip on the final approach.
TEST_P(Mission3FlightScreenshot, LakeGorgeFireAndAirstripReadAsAMountainValley)
{
    std::ostringstream out;
    std::ostringstream err;
    WindowRunner runner(engine, out, err);
    const std::string error = test::openWindow(runner, kMissionThree, GetParam());
    if (error.rfind("no display", 0) == 0) {
        GTEST_SKIP() << error;
    }
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(test::runUntilAboard(engine)) << "the pilot never boarded";

    const TextureImage overLake = shootWhen(
        runner, [](const glm::vec3& p) { return p.x > 1500.0f; }, "lake");
    SCOPED_TRACE("over the lake");
    EXPECT_GT(pictureShare(overLake, 0.3, 0.7, 0.35, 0.75, redPlane), 0.01) << "the plane";
    EXPECT_GT(pictureShare(overLake, 0.0, 1.0, 0.6, 1.0, lake), 0.2) << "the lake below";
    EXPECT_GT(pictureShare(overLake, 0.0, 1.0, 0.0, 0.45, rock), 0.3)
        << "the ranges beyond, rising above the plane";
    EXPECT_GT(pictureShare(overLake, 0.0, 0.2, 0.0, 0.12, test::isStarYellow), 0.1) << "the stars of the HUD";

    const TextureImage inGorge = shootWhen(
        runner, [](const glm::vec3& p) { return p.z > 4500.0f; }, "gorge");
    SCOPED_TRACE("in the gorge");
    EXPECT_GT(pictureShare(inGorge, 0.3, 0.7, 0.35, 0.75, redPlane), 0.01) << "the plane";
    // Over open country there is sky up here on both sides; in the gorge its walls fill it.
    EXPECT_LT(pictureShare(inGorge, 0.18, 0.3, 0.1, 0.45, eveningSky), 0.25) << "the left wall";
    EXPECT_LT(pictureShare(inGorge, 0.7, 0.82, 0.1, 0.45, eveningSky), 0.25) << "the right wall";
    EXPECT_GT(pictureShare(inGorge, 0.3, 0.7, 0.0, 0.3, eveningSky), 0.1) << "the sky ahead";

    // Out of the gorge the burning wood lies ahead, its smoke standing over the valley.
    const TextureImage fire = shootWhen(
        runner, [](const glm::vec3& p) { return p.z > 5700.0f; }, "fire");
    SCOPED_TRACE("the fire ahead");
    EXPECT_GT(pictureShare(fire, 0.45, 0.8, 0.55, 0.72, flame), 0.002) << "flames";
    EXPECT_GT(pictureShare(fire, 0.5, 0.75, 0.25, 0.6, smoke), 0.02) << "smoke";

    // After the drop, on the final approach: the airstrip and the goal arrow over it.
    const TextureImage landing = shootWhen(
        runner, [](const glm::vec3& p) { return p.z > 7300.0f; }, "landing");
    SCOPED_TRACE("on final");
    EXPECT_GT(pictureShare(landing, 0.45, 0.55, 0.3, 0.5, arrowOrange), 0.0008) << "the goal arrow";
    EXPECT_GT(pictureShare(inGorge, 0.2, 0.8, 0.1, 0.7, ringCyan), 0.001) << "the next ring ahead";
}

// A desktop window and a phone held sideways.
INSTANTIATE_TEST_SUITE_P(Window, Mission3FlightScreenshot, testing::Values(test::kDesktop, test::kPhone),
    [](const testing::TestParamInfo<WindowSize>& info) { return "w" + test::sizeName(info.param); });

} // namespace
} // namespace fg
