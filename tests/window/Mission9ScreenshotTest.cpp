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

constexpr int kPassengerMissionFour = 9;

// The night sky: deep navy overhead, a paler blue towards the horizon.
bool nightSky(const Rgb& p)
{
    return p.b > p.r + 0.05f && p.b < 0.5f && p.r < 0.25f;
}
// Lit windows and street lights: warm yellow-orange or cool white light, bright against the night.
bool cityLight(const Rgb& p)
{
    return (p.r > 0.6f && p.g > 0.4f && p.r > p.b + 0.15f) || (p.r > 0.55f && p.g > 0.6f && p.b > 0.7f);
}
// The twin towers' floodlit blue glass.
bool twinGlass(const Rgb& p)
{
    return p.b > p.r + 0.1f && p.b > 0.3f && p.b > p.g;
}
bool bridgeRed(const Rgb& p)
{
    return p.r > 0.2f && p.r > p.g * 1.8f && p.r > p.b * 1.6f && p.r < 0.75f;
}
bool bayWater(const Rgb& p)
{
    return p.b > p.r + 0.08f && p.b < 0.6f && p.r < 0.35f;
}
bool ringCyan(const Rgb& p)
{
    return p.g > 0.6f && p.b > 0.6f && p.r < 0.45f;
}
bool flame(const Rgb& p)
{
    return p.r > 0.85f && p.g > 0.45f && p.b < 0.55f && p.r > p.b + 0.35f;
}
bool craneOrange(const Rgb& p)
{
    return p.r > 0.3f && p.r > p.g * 1.3f && p.g > p.b * 1.3f;
}
bool runwayGrey(const Rgb& p)
{
    return p.r > 0.08f && p.r < 0.7f && std::abs(p.r - p.g) < 0.08f && std::abs(p.g - p.b) < 0.12f;
}
// The HUD's white captions and read-outs, which must stay readable on the dark picture.
bool hudWhite(const Rgb& p)
{
    return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f;
}

class Mission9Screenshot : public test::MissionWindow {
protected:
    int scene() const override { return kPassengerMissionFour; }
};

// Passenger mission 4 under the autopilot in the first airliner, as the chase camera sees it on a
// desktop's 16:9 and a phone's 20:9 screen: flying at the gap between the twin towers of the lit
// skyline, under the suspension bridge, past the cranes of the north docks, at the burning
// warehouse on the channel's quay, and on the final approach to the hill airport.
TEST_P(Mission9Screenshot, SkylineBridgeDocksFireAndApproach)
{
    TextureImage towers;
    shootWhen([](const glm::vec3& p) { return p.z > 2300.0f; }, "towers", towers, 450);
    {
        SCOPED_TRACE("at the twin towers");
        EXPECT_GT(pictureShare(towers, 0.0, 1.0, 0.0, 0.25, nightSky), 0.6) << "the night sky";
        EXPECT_GT(pictureShare(towers, 0.0, 1.0, 0.2, 0.8, cityLight), 0.01) << "lit windows and streets";
        EXPECT_GT(pictureShare(towers, 0.4, 0.6, 0.3, 0.5, ringCyan), 0.004) << "the ring between the towers";
        EXPECT_GT(pictureShare(towers, 0.3, 0.47, 0.42, 0.6, twinGlass), 0.1) << "the western twin tower";
        EXPECT_GT(pictureShare(towers, 0.53, 0.7, 0.42, 0.6, twinGlass), 0.1) << "the eastern twin tower";
        EXPECT_GT(pictureShare(towers, 0.0, 0.2, 0.0, 0.12, test::isStarYellow), 0.1)
            << "the stars of the HUD";
        EXPECT_GT(pictureShare(towers, 0.8, 1.0, 0.0, 0.3, hudWhite), 0.01) << "the HUD's read-outs";
    }

    TextureImage bridge;
    shootWhen([](const glm::vec3& p) { return p.x > 960.0f; }, "bridge", bridge, 450);
    {
        SCOPED_TRACE("under the bridge");
        EXPECT_GT(pictureShare(bridge, 0.0, 0.35, 0.15, 0.5, bridgeRed), 0.015) << "the north pylon";
        EXPECT_GT(pictureShare(bridge, 0.65, 1.0, 0.15, 0.5, bridgeRed), 0.015) << "the island pylon";
        EXPECT_GT(pictureShare(bridge, 0.3, 0.7, 0.2, 0.4, cityLight), 0.006) << "the lit cables at mid-span";
        EXPECT_GT(pictureShare(bridge, 0.0, 1.0, 0.6, 1.0, bayWater), 0.6) << "the bay below";
    }

    TextureImage docks;
    shootWhen([](const glm::vec3& p) { return p.x > 4120.0f; }, "docks", docks, 450);
    {
        SCOPED_TRACE("past the cranes");
        EXPECT_GT(pictureShare(docks, 0.0, 0.45, 0.45, 0.85, craneOrange), 0.012)
            << "a crane left of the line";
        EXPECT_GT(pictureShare(docks, 0.6, 0.75, 0.55, 0.95, craneOrange), 0.05)
            << "a crane right of the line";
        EXPECT_GT(distanceShown(), 4000);
    }

    TextureImage fire;
    shootWhen([](const glm::vec3& p) { return p.x > 3000.0f && p.z < 420.0f; }, "fire", fire, 450);
    {
        SCOPED_TRACE("the burning warehouse");
        EXPECT_GT(pictureShare(fire, 0.4, 0.6, 0.6, 0.8, flame), 0.02) << "flames on the roof";
        EXPECT_GT(pictureShare(fire, 0.55, 1.0, 0.5, 0.8, bayWater), 0.35) << "the harbour channel";
        EXPECT_LT(distanceShown(), 4500);
    }

    TextureImage final;
    shootWhen([](const glm::vec3& p) { return p.z < -1900.0f; }, "final", final, 450);
    {
        SCOPED_TRACE("on final");
        EXPECT_GT(pictureShare(final, 0.47, 0.53, 0.43, 0.5, runwayGrey), 0.2) << "the runway ahead";
        EXPECT_LT(distanceShown(), 1500);
    }
}

INSTANTIATE_TEST_SUITE_P(Window, Mission9Screenshot, testing::Values(test::kDesktop, test::kPhone),
    [](const testing::TestParamInfo<test::WindowSize>& info) { return "w" + test::sizeName(info.param); });

} // namespace
} // namespace fg
