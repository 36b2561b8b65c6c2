#include "platform/ui/Minimap.h"
#include "platform/core/Engine.h"
#include "platform/scene/World.h"
#include "platform/ui/MinimapIcon.h"

#include <gtest/gtest.h>

namespace fg::test {
namespace {

class MinimapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plane = &place("Plane", { 0.0f, 50.0f, 0.0f });
        map = &world().createObject("Minimap").addComponent<Minimap>();
        map->range = 200.0f;
        map->followed = plane;
    }
    World& world() { return engine.world(); }
    SceneObject& place(
        const char* name, glm::vec3 at, MinimapIconKind kind = MinimapIconKind::Marker, bool withIcon = false)
    {
        SceneObject& o = world().createObject(name);
        o.transform().setPosition(at);
        if (withIcon) {
            o.addComponent<MinimapIcon>().kind = kind;
        }
        return o;
    }
    const Minimap::Icon* iconOf(MinimapIconKind kind) const
    {
        for (const Minimap::Icon& icon : map->icons()) {
            if (icon.kind == kind) {
                return &icon;
            }
        }
        return nullptr;
    }
    void frame() { engine.runFrame(1.0f / 60.0f); }

    Engine engine;
    SceneObject* plane = nullptr;
    Minimap* map = nullptr;
};

// The map turns with the followed object's heading: a ring 100 m east is straight ahead (up) for
// a plane heading east, and to the right for one heading north; the north-up map ignores heading.
TEST_F(MinimapTest, TurnsWithTheFollowedHeading)
{
    place("Ring", { 100.0f, 80.0f, 0.0f }, MinimapIconKind::Ring, true);
    plane->transform().setEulerAngles({ 0.0f, 90.0f, 0.0f });
    frame();
    EXPECT_NEAR(map->heading(), 90.0f, 1e-3f);
    ASSERT_NE(iconOf(MinimapIconKind::Ring), nullptr);
    EXPECT_NEAR(iconOf(MinimapIconKind::Ring)->at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(iconOf(MinimapIconKind::Ring)->at.y, 0.5f, 1e-4f);
    plane->transform().setEulerAngles({ 0.0f, 0.0f, 0.0f });
    frame();
    EXPECT_NEAR(iconOf(MinimapIconKind::Ring)->at.x, 0.5f, 1e-4f);
    EXPECT_NEAR(iconOf(MinimapIconKind::Ring)->at.y, 0.0f, 1e-4f);
    plane->transform().setEulerAngles({ 0.0f, 90.0f, 0.0f });
    map->rotateWithHeading = false;
    frame();
    EXPECT_NEAR(iconOf(MinimapIconKind::Ring)->at.x, 0.5f, 1e-4f);
    EXPECT_NEAR(iconOf(MinimapIconKind::Ring)->at.y, 0.0f, 1e-4f);
    const glm::vec3 back = map->toWorld(map->toMap({ 30.0f, 0.0f, -70.0f }));
    EXPECT_NEAR(back.x, 30.0f, 1e-3f);
    EXPECT_NEAR(back.z, -70.0f, 1e-3f);
}

// Only live icons show; out of range a pinning icon (the goal) sits on the edge and another one is
// dropped; the followed object's own icon is the arrow in the middle, not a second icon.
TEST_F(MinimapTest, ShowsLiveIconsInRangeAndPinsFarOnesToTheEdge)
{
    plane->addComponent<MinimapIcon>().kind = MinimapIconKind::Player;
    SceneObject& ring = place("Ring", { 0.0f, 60.0f, 150.0f }, MinimapIconKind::Ring, true);
    SceneObject& nextRing = place("NextRing", { 0.0f, 60.0f, 300.0f }, MinimapIconKind::Ring, true);
    nextRing.setActive(false); // not armed yet
    place("Goal", { 0.0f, 0.0f, -2000.0f }, MinimapIconKind::Goal, true);
    SceneObject& tree = place("Tree", { 900.0f, 0.0f, 0.0f }, MinimapIconKind::Marker, true);
    tree.getComponent<MinimapIcon>()->pinToEdge = false;
    frame();
    ASSERT_EQ(map->iconCount(), 2);
    EXPECT_EQ(iconOf(MinimapIconKind::Player), nullptr);
    EXPECT_NEAR(iconOf(MinimapIconKind::Ring)->at.y, 0.75f, 1e-4f);
    const Minimap::Icon* goal = iconOf(MinimapIconKind::Goal);
    ASSERT_NE(goal, nullptr);
    EXPECT_TRUE(goal->pinned);
    EXPECT_NEAR(goal->at.y, -1.0f, 1e-4f);
    ring.setActive(false); // passed
    nextRing.setActive(true); // armed
    frame();
    ASSERT_EQ(map->iconCount(), 2);
    EXPECT_NEAR(iconOf(MinimapIconKind::Ring)->at.y, 1.0f, 1e-4f); // 300 m: pinned on the edge
    EXPECT_TRUE(iconOf(MinimapIconKind::Ring)->pinned);
}

// setFollowed moves the middle to another object (the plane after the walk); a followed object
// that goes leaves the last middle and no icons.
TEST_F(MinimapTest, FollowsTheObjectItIsGiven)
{
    place("Ring", { 0.0f, 60.0f, 150.0f }, MinimapIconKind::Ring, true);
    SceneObject& pilot = place("Pilot", { 500.0f, 0.0f, 150.0f });
    frame();
    EXPECT_EQ(map->centre(), glm::vec3(0.0f, 50.0f, 0.0f));
    map->setFollowed(&pilot);
    frame();
    EXPECT_EQ(map->centre(), glm::vec3(500.0f, 0.0f, 150.0f));
    ASSERT_EQ(map->iconCount(), 1);
    EXPECT_TRUE(map->icons()[0].pinned); // 500 m west, beyond the 200 m range
    world().destroy(pilot);
    frame();
    frame();
    EXPECT_EQ(map->followed.get(), nullptr);
    EXPECT_EQ(map->centre(), glm::vec3(500.0f, 0.0f, 150.0f));
    EXPECT_EQ(map->iconCount(), 0);
}

// The fixed picture replaces the live map (no icons) until switched back; the middle keeps
// following, so the live map comes back in the right place.
TEST_F(MinimapTest, FixedPictureModeHidesTheLiveMapUntilSwitchedBack)
{
    place("Ring", { 0.0f, 60.0f, 150.0f }, MinimapIconKind::Ring, true);
    map->fixedPicture = "checker";
    map->showFixedPicture();
    plane->transform().setPosition({ 0.0f, 50.0f, 100.0f });
    frame();
    EXPECT_TRUE(map->fixed);
    EXPECT_EQ(map->iconCount(), 0);
    EXPECT_EQ(map->centre(), glm::vec3(0.0f, 50.0f, 100.0f));
    map->showLiveMap();
    frame();
    ASSERT_EQ(map->iconCount(), 1);
    EXPECT_NEAR(map->icons()[0].at.y, 0.25f, 1e-4f);
}

} // namespace
} // namespace fg::test
