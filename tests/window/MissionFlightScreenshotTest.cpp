#include "PictureChecks.h"
#include "app/Autopilot.h"
#include "platform/core/Engine.h"
#include "platform/gl/TextureImage.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Minimap.h"
#include "platform/window/Screenshot.h"
#include "platform/window/WindowRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string_view>

// Opens a real window: run under `xvfb-run -a -s "-screen 0 1280x720x24"`. Without a display it skips.

namespace fg {
namespace {

constexpr int kMissionOne = 1;

bool sky(const test::Rgb& p)
{
    return p.b > p.r + 0.15f && p.b > p.g + 0.05f;
}
// Darker and more saturated than the sky near the horizon, lighter than the sky at the top.
bool sea(const test::Rgb& p)
{
    return p.r < 0.45f && p.b > p.r + 0.25f && p.b < 0.78f;
}
bool grass(const test::Rgb& p)
{
    return p.g > p.r + 0.08f && p.g > p.b + 0.08f;
}
bool redBody(const test::Rgb& p)
{
    return p.r > 0.55f && p.g < 0.35f && p.b < 0.3f;
}

struct Screen {
    const char* name;
    int width;
    int height;
};

class MissionFlightScreenshot : public testing::TestWithParam<Screen> { };

// Mission 1 under the autopilot in the first small plane (the red one): after the walk to the
// plane, the take-off and 30 m of climb, as the chase camera sees it on a desktop's 16:9 and a
// phone's 20:9 screen: the plane in the middle, sky above, grass and the sea below, the HUD with
// its minimap.
TEST_P(MissionFlightScreenshot, ClimbOutShowsPlaneTerrainSeaSkyAndHud)
{
    Engine engine;
    ASSERT_TRUE(test::setUpAutopilotGame(engine));
    std::ostringstream out;
    std::ostringstream err;
    WindowRunner runner(engine, out, err);
    const std::string error = test::openWindow(runner, kMissionOne, { GetParam().width, GetParam().height });
    if (error.rfind("no display", 0) == 0) {
        GTEST_SKIP() << error;
    }
    ASSERT_TRUE(error.empty()) << error;

    // Fixed frames, so the flight is the same one the headless runs fly. The mission begins on
    // foot: the autopilot walks the pilot to the plane and boards, then takes off (the tutorial
    // prompts on the runway freeze the game for a while); the picture is taken 30 m up.
    ASSERT_TRUE(test::runUntilAboard(engine)) << "the pilot never boarded";
    const SceneObject* plane = engine.world().findWithTag("Plane");
    const float runway = plane->transform().position().y;
    for (int i = 0; plane->transform().position().y < runway + 30.0f; ++i) {
        ASSERT_LT(i, 60 * 60) << "the plane never climbed out";
        ASSERT_TRUE(runner.step(1.0f / 60.0f));
    }
    TextureImage picture;
    ASSERT_TRUE(runner.step(1.0f / 60.0f, &picture));
    const std::filesystem::path file = std::filesystem::path(testing::TempDir())
        / ("mission1-climb-" + std::string(GetParam().name) + ".png");
    EXPECT_EQ(Screenshot::writePng(picture, file), "");
    SCOPED_TRACE("picture: " + file.string());

    // The plane is airborne and climbing by now, centred in the chase camera's view (a little
    // smaller on the wider screen).
    EXPECT_GT(test::pictureShare(picture, 0.3, 0.7, 0.35, 0.75, redBody), 0.012);
    // Sky above the horizon, grass below it.
    EXPECT_GT(test::pictureShare(picture, 0.3, 0.7, 0.12, 0.3, sky), 0.9);
    EXPECT_GT(test::pictureShare(picture, 0.2, 0.85, 0.55, 1.0, grass), 0.2);
    // The sea lies west of the airport, on the left at the horizon (below the minimap).
    EXPECT_GT(test::pictureShare(picture, 0.0, 0.3, 0.45, 0.85, sea), 0.01);
    // The minimap below the stars: the ground around the plane, the coast on its left, and the
    // yellow arrow of the plane in its middle.
    const auto* map = engine.world().findFirst<Minimap>();
    ASSERT_NE(map, nullptr);
    const ScreenRect r = map->screenRect();
    const double x0 = r.min.x / picture.width;
    const double x1 = r.max.x / picture.width;
    const double y0 = r.min.y / picture.height;
    const double y1 = r.max.y / picture.height;
    ASSERT_GT(x1 - x0, 0.05);
    EXPECT_LT(y1, 0.5); // above the horizon, clear of the joystick
    EXPECT_GT(test::pictureShare(picture, x0, x1, y0, y1, grass), 0.3);
    EXPECT_GT(test::pictureShare(picture, x0, 0.5 * (x0 + x1), y0, y1, sea), 0.05);
    const double mx = 0.5 * (x0 + x1);
    const double my = 0.5 * (y0 + y1);
    EXPECT_GT(test::pictureShare(picture, mx - 0.05 * (x1 - x0), mx + 0.05 * (x1 - x0), my - 0.05 * (y1 - y0),
                  my + 0.05 * (y1 - y0), test::isStarYellow),
        0.1);
    // The HUD: the yellow stars top left and the white throttle handle on the right.
    EXPECT_GT(test::pictureShare(picture, 0.0, 0.2, 0.0, 0.12, test::isStarYellow), 0.1);
    EXPECT_GT(test::pictureShare(picture, 0.88, 1.0, 0.25, 0.75, test::isLeverHandle), 0.005);
}

INSTANTIATE_TEST_SUITE_P(Screens, MissionFlightScreenshot,
    testing::Values(Screen { "16x9", 1280, 720 }, Screen { "20x9", 1280, 576 }),
    [](const testing::TestParamInfo<Screen>& info) { return std::string("Aspect") + info.param.name; });

} // namespace
} // namespace fg
