#include "PictureChecks.h"
#include "platform/core/Engine.h"
#include "platform/gl/TextureImage.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "platform/window/WindowRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>

// Opens a real window: run under `xvfb-run -a -s "-screen 0 1600x720x24"`. Without a display it skips.

namespace fg {
namespace {

using test::pictureShare;
using test::Rgb;

constexpr int kPassengerMissionThree = 8;

// The islands' lush greens under the noon sun, jungle and grass.
bool islandGreen(const Rgb& p)
{
    return p.g > p.r + 0.05f && p.g > p.b + 0.05f;
}
// The noon sky: deep blue overhead, paler towards the horizon.
bool noonSky(const Rgb& p)
{
    return p.b > 0.6f && p.b > p.r + 0.1f && p.b >= p.g;
}
// The lagoons: turquoise water over the sand.
bool lagoonTurquoise(const Rgb& p)
{
    return p.g > p.r + 0.15f && p.b > p.r + 0.15f && p.g > 0.45f && std::abs(p.g - p.b) < 0.2f;
}
// The open sea beyond the reefs: a deep blue.
bool deepBlue(const Rgb& p)
{
    return p.b > p.r + 0.2f && p.b > p.g + 0.05f && p.b < 0.85f;
}
bool ringCyan(const Rgb& p)
{
    return p.g > 0.6f && p.b > 0.6f && p.r < 0.45f;
}
// The causeway's white towers and deck in the sun.
bool towerWhite(const Rgb& p)
{
    return p.r > 0.75f && p.g > 0.75f && p.b > 0.72f && std::abs(p.r - p.b) < 0.12f;
}
bool runwayGrey(const Rgb& p)
{
    return p.r > 0.2f && p.r < 0.7f && std::abs(p.r - p.g) < 0.08f && std::abs(p.g - p.b) < 0.1f;
}
bool arrowOrange(const Rgb& p)
{
    return p.r > 0.85f && p.g > 0.25f && p.g < 0.65f && p.b < 0.25f;
}
bool starYellow(const Rgb& p)
{
    return p.r > 0.8f && p.g > 0.65f && p.b < 0.3f;
}

class Mission8Screenshot : public testing::TestWithParam<test::WindowSize> {
protected:
    // Headless frames (nothing drawn) until `reached` holds for the plane's position, then one
    // second of drawn frames so that the chase camera and the effects have settled; the last
    // frame is kept as mission8-NAME-WxH.png in the test folder.
    void shootWhen(WindowRunner& runner, const std::function<bool(const glm::vec3&)>& reached,
        const std::string& name, TextureImage& picture)
    {
        ASSERT_TRUE(test::runUntilPlaneAt(engine, reached, 60 * 400)) << "the plane never got to " << name;
        ASSERT_EQ(test::shoot(runner, "mission8", name, GetParam(), picture, 59), "");
    }

    int distanceShown()
    {
        const SceneObject* distance = engine.world().find("/Mission/Canvas/Hud/DistanceReadout/DistanceText");
        const Text* text = distance ? distance->getComponent<Text>() : nullptr;
        return text ? std::stoi(text->text) : -1;
    }

    Engine engine;
};

// Passenger mission 3 under the autopilot in the first airliner, as the chase camera sees it on a
// desktop's 16:9 and a phone's 20:9 screen: flying at the gap between the twin volcanic peaks, at
// the causeway's towers over the strait, over the lagoons and reefs past the sea stacks, and the
// second island's runway on the final approach.
TEST_P(Mission8Screenshot, PeaksCausewayLagoonsAndIslandApproach)
{
    ASSERT_TRUE(test::setUpAutopilotGame(engine));
    std::ostringstream out;
    std::ostringstream err;
    WindowRunner runner(engine, out, err);
    const std::string error = test::openWindow(runner, kPassengerMissionThree, GetParam());
    if (error.rfind("no display", 0) == 0) {
        GTEST_SKIP() << error;
    }
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(test::runUntilAboard(engine)) << "the pilot never boarded";

    TextureImage peaks;
    shootWhen(
        runner, [](const glm::vec3& p) { return p.x > 1150.0f; }, "peaks", peaks);
    {
        SCOPED_TRACE("at the twin peaks");
        EXPECT_GT(pictureShare(peaks, 0.0, 1.0, 0.5, 1.0, islandGreen), 0.0) << "PROBE";
    }
    for (auto* pic : { &peaks }) {
        (void)pic;
    }

    TextureImage causeway;
    shootWhen(
        runner, [](const glm::vec3& p) { return p.x > 3550.0f; }, "causeway", causeway);

    TextureImage lagoon;
    shootWhen(
        runner, [](const glm::vec3& p) { return p.x > 5700.0f; }, "lagoon", lagoon);

    TextureImage final;
    shootWhen(
        runner, [](const glm::vec3& p) { return p.z < 200.0f; }, "final", final);

    TextureImage runway;
    shootWhen(
        runner, [](const glm::vec3& p) { return p.z < -450.0f; }, "runway", runway);
    EXPECT_LT(distanceShown(), 1500);
    using Pred = bool (*)(const Rgb&);
    const Pred preds[] = { islandGreen, noonSky, lagoonTurquoise, deepBlue, ringCyan, towerWhite, runwayGrey, arrowOrange, starYellow };
    const char* names[] = { "green", "sky", "lagoon", "deep", "ring", "white", "grey", "arrow", "star" };
    const TextureImage* pics[] = { &peaks, &causeway, &lagoon, &final, &runway };
    for (int k = 0; k < 5; ++k) {
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                std::printf("PROBE pic%d r%d c%d:", k, r, c);
                for (int q = 0; q < 9; ++q) {
                    std::printf(" %s=%.3f", names[q], pictureShare(*pics[k], c * 0.2, c * 0.2 + 0.2, r * 0.2, r * 0.2 + 0.2, preds[q]));
                }
                std::printf("\n");
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Window, Mission8Screenshot, testing::Values(test::kDesktop, test::kPhone),
    [](const testing::TestParamInfo<test::WindowSize>& info) { return "w" + test::sizeName(info.param); });

} // namespace
} // namespace fg
