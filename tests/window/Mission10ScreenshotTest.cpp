#include "MissionWindow.h"
#include "PictureChecks.h"
#include "platform/core/Engine.h"
#include "platform/gl/TextureImage.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

// Opens a real window: run under `xvfb-run -a -s "-screen 0 1600x720x24"`. Without a display it skips.

namespace fg {
namespace {

constexpr int kCargoMissionOne = 10;

// The overcast sky: light, nearly colourless grey (a little bluer overhead).
bool overcastSky(const test::Rgb& p)
{
    return p.r > 0.42f && std::abs(p.r - p.g) < 0.08f && std::abs(p.g - p.b) < 0.1f;
}
// Green and golden farmland, from grass to wheat and ploughed earth.
bool farmland(const test::Rgb& p)
{
    return p.g > p.b + 0.04f && p.r < 0.95f;
}
bool ringCyan(const test::Rgb& p)
{
    return p.g > 0.7f && p.b > 0.7f && p.r < 0.45f;
}
// The drop field's orange panels, target and parachutes.
bool dropOrange(const test::Rgb& p)
{
    return p.r > 0.6f && p.g > 0.2f && p.g < 0.65f && p.b < 0.3f && p.r > p.g + 0.25f;
}
bool runwayGrey(const test::Rgb& p)
{
    return p.r < 0.5f && std::abs(p.r - p.g) < 0.08f && std::abs(p.g - p.b) < 0.08f;
}

bool active(Engine& engine, const char* path)
{
    const SceneObject* object = engine.world().find(path);
    return object && object->activeInHierarchy();
}

class Mission10Screenshot : public test::MissionWindow {
protected:
    int scene() const override { return kCargoMissionOne; }
};

// Cargo mission 1 under the autopilot in the olive freighter, at a desktop's 16:9 and a phone's
// 20:9. At 70 s the plane climbs out over the farmland towards the first rings under a grey
// overcast sky; a second after the crate drop the field's camera shows the orange-marked field
// with the crates coming down on their parachutes; on the final approach the destination's
// runway lies ahead.
TEST_P(Mission10Screenshot, FarmlandCrateDropAndApproachUnderOvercast)
{

    // Headless frames until `ready`, at most up to `limit` game seconds.
    const auto runUntil = [&](const std::function<bool()>& ready, double limit) {
        while (!ready() && engine.time().time() < limit) {
            engine.runFrame(1.0f / 60.0f);
        }
        return ready();
    };

    ASSERT_TRUE(runUntil([&] { return engine.time().time() >= 69.9; }, 70.0));
    TextureImage farm;
    shootNow("farmland", farm);
    {
        SCOPED_TRACE("over the farmland");
        EXPECT_GT(test::pictureShare(farm, 0.0, 1.0, 0.1, 0.3, overcastSky), 0.5);
        EXPECT_GT(test::pictureShare(farm, 0.0, 0.3, 0.7, 0.95, farmland), 0.3);
        EXPECT_GT(test::pictureShare(farm, 0.75, 1.0, 0.6, 0.95, farmland), 0.3);
        EXPECT_GT(test::pictureShare(farm, 0.0, 0.2, 0.0, 0.12, test::isStarYellow), 0.1);
        EXPECT_GT(test::pictureShare(farm, 0.3, 0.7, 0.2, 0.7, ringCyan), 0.001);
        EXPECT_GT(distanceShown(), 10000);
    }

    ASSERT_TRUE(runUntil([&] { return active(engine, "/DropField/Crates"); }, 480.0)) << "no crate drop";
    const double dropped = engine.time().time();
    ASSERT_TRUE(runUntil([&] { return engine.time().time() >= dropped + 1.2; }, dropped + 1.3));
    ASSERT_TRUE(active(engine, "/DropField/CrateCamera"));
    TextureImage drop;
    shootNow("drop", drop);
    {
        SCOPED_TRACE("the crate drop");
        // the field below, the crates and their parachutes in the sky above it
        EXPECT_GT(test::pictureShare(drop, 0.0, 1.0, 0.65, 0.9, dropOrange), 0.004);
        EXPECT_GT(test::pictureShare(drop, 0.35, 0.65, 0.3, 0.5, overcastSky), 0.3);
        EXPECT_LT(test::pictureShare(drop, 0.45, 0.55, 0.33, 0.5, overcastSky), 0.9);
    }

    ASSERT_TRUE(runUntil([&] { return distanceShown() >= 0 && distanceShown() < 900; }, 560.0))
        << "never near the goal";
    ASSERT_FALSE(active(engine, "/DropField/CrateCamera"));
    TextureImage approach;
    shootNow("approach", approach);
    SCOPED_TRACE("the approach");
    EXPECT_GT(test::pictureShare(approach, 0.46, 0.54, 0.45, 0.55, runwayGrey), 0.2);
    EXPECT_GT(test::pictureShare(approach, 0.0, 1.0, 0.1, 0.25, overcastSky), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Window, Mission10Screenshot, testing::Values(test::kDesktop, test::kPhone),
    [](const testing::TestParamInfo<test::WindowSize>& info) { return "w" + test::sizeName(info.param); });

} // namespace
} // namespace fg
