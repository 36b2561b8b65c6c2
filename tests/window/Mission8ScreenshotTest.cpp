#include "MissionWindow.h"
#include "PictureChecks.h"
#include "platform/gl/TextureImage.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// Opens a real window: run under `xvfb-run -a -s "-screen 0 1600x720x24"`. Without a display it skips.

namespace fg {
namespace {

using test::pictureShare;
using test::Rgb;

constexpr int kPassengerMissionThree = 8;

// The islands' greens under the noon sun, jungle and grass.
bool islandGreen(const Rgb& p)
{
    return p.g > p.r + 0.1f && p.g > p.b + 0.15f;
}
// The noon sky: a clear blue, paler towards the horizon.
bool noonSky(const Rgb& p)
{
    return p.b > 0.88f && p.b > p.g && p.g > p.r + 0.15f;
}
// The lagoons: turquoise water over the sand.
bool lagoonTurquoise(const Rgb& p)
{
    return p.r > 0.28f && p.g > p.r + 0.18f && p.b >= p.g && p.b - p.g < 0.15f && p.b < 0.88f;
}
// The open sea beyond the reefs: a deep blue.
bool deepBlue(const Rgb& p)
{
    return p.r < 0.25f && p.b > p.g + 0.1f && p.b > p.r + 0.25f;
}
// White beaches in the sun.
bool beachSand(const Rgb& p)
{
    return p.r > 0.75f && p.g > 0.75f && p.b > 0.4f && p.b < p.g - 0.15f;
}
// An island seen from afar: its grass and its beaches.
bool islandLand(const Rgb& p)
{
    return islandGreen(p) || beachSand(p);
}
bool ringCyan(const Rgb& p)
{
    return p.r < 0.35f && p.g > 0.9f && p.b > 0.9f;
}
// Concrete and rock: the causeway's towers, the sea stacks.
bool neutralGrey(const Rgb& p)
{
    return p.r > 0.3f && p.r < 0.8f && std::abs(p.r - p.g) < 0.06f && std::abs(p.g - p.b) < 0.06f;
}
bool arrowOrange(const Rgb& p)
{
    return p.r > 0.85f && p.g > 0.25f && p.g < 0.65f && p.b < 0.25f;
}

class Mission8Screenshot : public test::MissionWindow {
protected:
    int scene() const override { return kPassengerMissionThree; }
};

// Passenger mission 3 under the autopilot in the first airliner, as the chase camera sees it on a
// desktop's 16:9 and a phone's 20:9 screen: flying at the gap between the twin volcanic peaks, at
// the causeway's towers over the strait, over the lagoons and reefs past the sea stacks, and the
// second island's runway on the final approach.
TEST_P(Mission8Screenshot, PeaksCausewayLagoonsAndIslandApproach)
{
    TextureImage peaks;
    shootWhen([](const glm::vec3& p) { return p.x > 1150.0f; }, "peaks", peaks, 400);
    {
        SCOPED_TRACE("at the twin peaks");
        EXPECT_GT(pictureShare(peaks, 0.05, 0.3, 0.4, 0.6, islandGreen), 0.6) << "the western peak";
        EXPECT_GT(pictureShare(peaks, 0.7, 0.95, 0.4, 0.6, islandGreen), 0.6) << "the eastern peak";
        EXPECT_GT(pictureShare(peaks, 0.46, 0.54, 0.1, 0.3, noonSky), 0.8) << "the sky through the gap";
        EXPECT_GT(pictureShare(peaks, 0.45, 0.55, 0.35, 0.5, ringCyan), 0.005) << "the ring in the gap";
        EXPECT_GT(pictureShare(peaks, 0.0, 0.2, 0.0, 0.12, test::isStarYellow), 0.1)
            << "the stars of the HUD";
    }

    TextureImage causeway;
    shootWhen([](const glm::vec3& p) { return p.x > 3550.0f; }, "causeway", causeway, 400);
    {
        SCOPED_TRACE("at the causeway");
        EXPECT_GT(pictureShare(causeway, 0.28, 0.37, 0.4, 0.6, neutralGrey), 0.03) << "the southern tower";
        EXPECT_GT(pictureShare(causeway, 0.6, 0.67, 0.4, 0.6, neutralGrey), 0.03) << "the northern tower";
        EXPECT_GT(pictureShare(causeway, 0.45, 0.55, 0.38, 0.52, ringCyan), 0.005) << "the ring between them";
        EXPECT_GT(pictureShare(causeway, 0.0, 0.3, 0.75, 1.0, deepBlue), 0.5) << "the deep strait";
        EXPECT_GT(distanceShown(), 6000);
    }

    TextureImage lagoon;
    shootWhen([](const glm::vec3& p) { return p.x > 5700.0f; }, "lagoon", lagoon, 400);
    {
        SCOPED_TRACE("over the lagoon");
        EXPECT_GT(pictureShare(lagoon, 0.36, 0.44, 0.4, 0.56, neutralGrey), 0.05) << "the sea stack";
        EXPECT_GT(pictureShare(lagoon, 0.0, 0.3, 0.45, 0.55, deepBlue), 0.5) << "the open sea on the left";
        EXPECT_GT(pictureShare(lagoon, 0.72, 0.88, 0.45, 0.6, beachSand), 0.1) << "the beach on the right";
        EXPECT_GT(pictureShare(lagoon, 0.72, 0.88, 0.25, 0.45, islandGreen), 0.3) << "Fire Mountain";
    }

    TextureImage final;
    shootWhen([](const glm::vec3& p) { return p.z < 200.0f; }, "final", final, 400);
    {
        SCOPED_TRACE("on final over the lagoon");
        EXPECT_GT(pictureShare(final, 0.3, 0.7, 0.42, 0.5, islandLand), 0.5) << "the island ahead";
        EXPECT_GT(pictureShare(final, 0.0, 0.25, 0.5, 0.6, lagoonTurquoise), 0.5) << "the lagoon";
        EXPECT_GT(pictureShare(final, 0.3, 0.7, 0.05, 0.25, noonSky), 0.9) << "the noon sky";
        EXPECT_LT(distanceShown(), 2000);
        EXPECT_GT(distanceShown(), 1000);
    }

    TextureImage runway;
    shootWhen([](const glm::vec3& p) { return p.z < -450.0f; }, "runway", runway, 400);
    {
        SCOPED_TRACE("short final");
        EXPECT_GT(pictureShare(runway, 0.49, 0.51, 0.425, 0.455, neutralGrey), 0.4) << "the runway ahead";
        EXPECT_GT(pictureShare(runway, 0.45, 0.55, 0.35, 0.45, arrowOrange), 0.0006) << "the goal arrow";
        EXPECT_LT(distanceShown(), 1000);
    }
}

INSTANTIATE_TEST_SUITE_P(Window, Mission8Screenshot, testing::Values(test::kDesktop, test::kPhone),
    [](const testing::TestParamInfo<test::WindowSize>& info) { return "w" + test::sizeName(info.param); });

} // namespace
} // namespace fg
