#include "ContactRecorder.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TerrainCollider.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace fg::test {
namespace {

class RaycastTest : public PhysicsFixture, public ::testing::Test {
protected:
    std::string hitName(const std::optional<RaycastHit>& hit) const
    {
        return hit ? hit->collider->object().name() : std::string("nothing");
    }
};

TEST_F(RaycastTest, NearestHitWithDistancePointAndNormal)
{
    box("Near", { 0.0f, 0.0f, 5.0f }, glm::vec3(1.0f));
    box("Far", { 0.0f, 0.0f, 10.0f }, glm::vec3(1.0f));
    auto hit = physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, 2.0f }); // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hitName(hit), "Near");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    EXPECT_FALSE(physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, 1.0f }, 4.0f)); // too short
    EXPECT_FALSE(physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, -1.0f }));
    EXPECT_FALSE(physics.raycast(glm::vec3(0.0f), glm::vec3(0.0f)));
}

TEST_F(RaycastTest, LayerMaskPicksWhatTheRayCanHit)
{
    SceneObject& water = box("Water", { 0.0f, 0.0f, 5.0f }, glm::vec3(1.0f));
    water.setLayer(engine.assets().layer("Water"));
    SceneObject& ignored = box("Ignored", { 0.0f, 0.0f, 3.0f }, glm::vec3(1.0f));
    ignored.setLayer(engine.assets().layer("Ignore Raycast"));
    box("Wall", { 0.0f, 0.0f, 10.0f }, glm::vec3(1.0f));
    const glm::vec3 o(0.0f);
    const glm::vec3 fwd(0.0f, 0.0f, 1.0f);
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(hitName(physics.raycast(o, fwd)), "Water"); // "Ignore Raycast" is left out by default
    EXPECT_EQ(hitName(physics.raycast(o, fwd, inf, PhysicsWorld::kAllLayers)), "Ignored");
    EXPECT_EQ(hitName(physics.raycast(o, fwd, inf, { "Water" })), "Water");
    EXPECT_EQ(hitName(physics.raycast(o, fwd, inf, { "Default" })), "Wall");
    EXPECT_EQ(hitName(physics.raycast(o, fwd, inf, { "UI", "No Such Layer" })), "nothing");
    // The layer is read when the ray is cast.
    water.setLayer(0);
    EXPECT_EQ(hitName(physics.raycast(o, fwd, inf, { "Water" })), "nothing");
}

TEST_F(RaycastTest, TriggersAreHitOnlyWhenAsked)
{
    box("Zone", { 0.0f, 0.0f, 5.0f }, glm::vec3(1.0f)).getComponent<BoxCollider>()->trigger = true;
    box("Wall", { 0.0f, 0.0f, 10.0f }, glm::vec3(1.0f));
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(hitName(physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, 1.0f })), "Wall");
    EXPECT_EQ(
        hitName(physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, 1.0f }, inf, PhysicsWorld::kAllLayers, true)),
        "Zone");
}

/// A ray never hits the shape it starts in, whatever its kind.
class StartInsideTest : public RaycastTest, public ::testing::WithParamInterface<int> { };

TEST_P(StartInsideTest, RayFromInsideHitsWhatIsBeyond)
{
    SceneObject& shell = world.createObject("Shell");
    shell.transform().setPosition({ 0.0f, 0.0f, 0.5f });
    switch (GetParam()) {
    case 0:
        shell.addComponent<BoxCollider>().size = glm::vec3(4.0f);
        break;
    case 1:
        shell.addComponent<SphereCollider>().radius = 2.0f;
        break;
    default: {
        auto& capsule = shell.addComponent<CapsuleCollider>();
        capsule.radius = 2.0f;
        capsule.height = 6.0f;
        capsule.axis = 2;
        break;
    }
    }
    box("Wall", { 0.0f, 0.0f, 10.0f }, glm::vec3(1.0f));
    auto hit = physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, 1.0f });
    EXPECT_EQ(hitName(hit), "Wall");
    // From outside, the shell is hit.
    EXPECT_EQ(hitName(physics.raycast({ 0.0f, 0.0f, -8.0f }, { 0.0f, 0.0f, 1.0f })), "Shell");
}

INSTANTIATE_TEST_SUITE_P(Shapes, StartInsideTest, ::testing::Values(0, 1, 2));

TEST_F(RaycastTest, ScaleAndCentreShapeTheCollider)
{
    SceneObject& o = box("Scaled", { 0.0f, 0.0f, 10.0f }, glm::vec3(1.0f));
    o.getComponent<BoxCollider>()->center = { 0.0f, 0.0f, -1.0f };
    o.transform().setLocalScale(glm::vec3(2.0f)); // 2 m box centred 2 m nearer
    auto hit = physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, 1.0f });
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 7.0f, 1e-3f);
}

TEST_F(RaycastTest, TerrainIsHitFromAboveAndBelow)
{
    SceneObject& land = world.createObject("Land");
    land.transform().setPosition({ -50.0f, 0.0f, -50.0f }); // the corner: the field spans -50..50
    auto& terrain = land.addComponent<TerrainCollider>();
    terrain.resolution = 3;
    terrain.size = { 100.0f, 10.0f, 100.0f };
    terrain.setHeights({ 0, 0, 0, 0, 1, 0, 0, 0, 0 }); // a peak of 10 m in the middle
    land.setLayer(engine.assets().layer("Terrain"));
    auto hit = physics.raycast({ 0.0f, 50.0f, 0.0f }, { 0.0f, -1.0f, 0.0f }, 100.0f, { "Terrain" });
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 10.0f, 1e-3f);
    hit = physics.raycast({ 25.0f, 50.0f, 0.0f }, { 0.0f, -1.0f, 0.0f });
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 5.0f, 1e-3f); // halfway down the slope
    hit = physics.raycast({ 0.0f, -5.0f, 0.0f }, { 0.0f, 1.0f, 0.0f });
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 15.0f, 1e-3f);

    // Samples that do not fit the resolution fall back to the generator (flat here).
    terrain.setHeights({ 1, 1 });
    step();
    hit = physics.raycast({ 0.0f, 50.0f, 0.0f }, { 0.0f, -1.0f, 0.0f });
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
}

TEST_F(RaycastTest, MeshColliderIsHitOnBothFacesAndABadMeshOnNone)
{
    SceneObject& ramp = world.createObject("Ramp");
    ramp.transform().setPosition({ 0.0f, 0.0f, 10.0f });
    auto& mesh = ramp.addComponent<MeshCollider>();
    // A square in the local x-y plane, two triangles.
    mesh.setVertices({ { -1, -1, 0 }, { 1, -1, 0 }, { 1, 1, 0 }, { -1, 1, 0 } });
    mesh.setTriangles({ 0, 1, 2, 0, 2, 3 });
    auto hit = physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, 1.0f });
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 10.0f, 1e-4f);
    EXPECT_EQ(hitName(physics.raycast({ 0.0f, 0.0f, 20.0f }, { 0.0f, 0.0f, -1.0f })), "Ramp");

    Log::setStderr(false);
    mesh.setTriangles({ 0, 1, 7 });
    step();
    Log::setStderr(true);
    EXPECT_FALSE(physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, 1.0f }));
    EXPECT_TRUE(Log::capturedContains("MeshCollider on /Ramp"));
}

TEST(TerrainGenerator, HillsStayInRangeAndDependOnTheSeed)
{
    const std::vector<float> a = TerrainCollider::generate("hills", 1, 65);
    const std::vector<float> b = TerrainCollider::generate("hills", 2, 65);
    ASSERT_EQ(a.size(), 65u * 65u);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, TerrainCollider::generate("hills", 1, 65));
    const auto [lo, hi] = std::minmax_element(a.begin(), a.end());
    EXPECT_GE(*lo, 0.0f);
    EXPECT_LE(*hi, 1.0f);
    EXPECT_GT(*hi - *lo, 0.2f);
}

} // namespace
} // namespace fg::test
