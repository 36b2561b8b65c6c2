/*
 * Checks which material a renderer draws with, and how a world picks its current camera, sun and
 * scene settings. Every test starts from a fresh engine whose world holds one material, and
 * renderers refer to it by name. They draw the shared object until one asks for an instance copy,
 * which that renderer alone draws until it is given another material name. No frame is run: the
 * results come from direct calls right after the objects are set up.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

#include <gtest/gtest.h>

namespace fg::test {
namespace {

class RenderDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto body = std::make_shared<Material>();
        body->name = "PlaneBody";
        // The local pointer ends with SetUp, so the tests hold no share of this material
        // themselves. The test that clears the scene depends on that.
        engine.world().materials()["PlaneBody"] = body;
    }
    MeshRenderer& renderer(const std::string& name, const std::string& material)
    {
        auto& r = engine.world().createObject(name).addComponent<MeshRenderer>();
        // A name the world does not know is accepted here too, which the missing material test
        // relies on.
        r.material = material;
        return r;
    }

    Engine engine;
};

TEST_F(RenderDataTest, ChangeThroughOneRendererShowsOnEveryRendererSharingTheMaterial)
{
    MeshRenderer& left = renderer("Left", "PlaneBody");
    MeshRenderer& right = renderer("Right", "PlaneBody");
    ASSERT_NE(left.sharedMaterial(), nullptr);
    left.sharedMaterial()->color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    left.sharedMaterial()->textureOffset = { 0.5f, 0.0f };
    left.sharedMaterial()->enableKeyword("EMISSION");
    EXPECT_EQ(right.drawMaterial(), left.drawMaterial());
    EXPECT_EQ(right.drawMaterial()->color, Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(right.drawMaterial()->textureOffset, glm::vec2(0.5f, 0.0f));
    EXPECT_TRUE(engine.world().material("PlaneBody")->isKeywordEnabled("EMISSION"));
}

TEST_F(RenderDataTest, InstancedCopyIsNotShared)
{
    MeshRenderer& left = renderer("Left", "PlaneBody");
    MeshRenderer& right = renderer("Right", "PlaneBody");
    left.sharedMaterial()->texture = "checker";
    // The texture was changed through the shared material before this call, so finding "checker"
    // in the copy shows that it takes the values of that moment and not the defaults.
    Material& own = left.instanceMaterial();
    EXPECT_EQ(own.texture, "checker"); // starts as a copy
    own.color = Color(0.0f, 0.0f, 1.0f, 1.0f);
    own.enableKeyword("EMISSION");
    EXPECT_EQ(&left.instanceMaterial(), &own); // made once
    EXPECT_EQ(left.drawMaterial(), &own);
    EXPECT_EQ(right.drawMaterial()->color, Color(1.0f));
    EXPECT_FALSE(right.drawMaterial()->isKeywordEnabled("EMISSION"));
    left.setSharedMaterial("PlaneBody2"); // naming another material drops the copy
    EXPECT_FALSE(left.hasInstanceMaterial());
}

TEST_F(RenderDataTest, MissingMaterialIsWarnedAboutAndDrawsPlain)
{
    // The captured log is static and so shared by the tests of one process; clearing it keeps an
    // earlier warning from passing for this one.
    Log::clearCaptured();
    MeshRenderer& r = renderer("Wing", "NoSuchPaint");
    EXPECT_EQ(r.drawMaterial(), nullptr);
    EXPECT_TRUE(Log::capturedContains("MeshRenderer /Wing: there is no material called 'NoSuchPaint'"));
    EXPECT_EQ(r.instanceMaterial().color, Color(1.0f)); // a plain white copy of its own
}

TEST_F(RenderDataTest, SharedMaterialOutlivesTheSceneThatDefinedIt)
{
    MeshRenderer& kept = renderer("Kept", "PlaneBody");
    // This has to come before clearScene(), because `kept` is a reference into the world and is
    // still used afterwards.
    engine.world().keepAcrossLoads(kept.object());
    Material* before = kept.sharedMaterial();
    engine.world().clearScene();
    EXPECT_EQ(kept.sharedMaterial(), before);
    EXPECT_EQ(kept.sharedMaterial()->name, "PlaneBody");
}

TEST_F(RenderDataTest, CurrentCameraIsTheEnabledOneWithTheHighestDepth)
{
    World& world = engine.world();
    EXPECT_EQ(Camera::current(world), nullptr);
    auto& back = world.createObject("Back").addComponent<Camera>();
    auto& side = world.createObject("Side").addComponent<Camera>();
    auto& front = world.createObject("Front").addComponent<Camera>();
    // Back and Side tie at 1 so that creation order has to decide between them once Front, at 5,
    // is out.
    back.depth = 1.0f;
    side.depth = 1.0f;
    front.depth = 5.0f;
    EXPECT_EQ(Camera::current(world), &front);
    front.setEnabled(false);
    EXPECT_EQ(Camera::current(world), &back); // equal depth: the earliest made
    // Deactivating the object rules its camera out just as disabling the component does.
    back.object().setActive(false);
    EXPECT_EQ(Camera::current(world), &side);
}

TEST_F(RenderDataTest, CameraSeesAheadAndKeepsRightOnTheRight)
{
    auto& camera = engine.world().createObject("Cam").addComponent<Camera>();
    camera.transform().setPosition({ 0.0f, 10.0f, 0.0f });
    camera.transform().setEulerAngles({ 0.0f, 90.0f, 0.0f }); // looking along +x; its right is -z
    const glm::mat4 clip = camera.projection(16.0f / 9.0f) * camera.view();
    // Dividing by w turns clip coordinates into screen ones, where x and y are 0 in the middle and
    // run from -1 to 1 across the view.
    auto ndc = [&](glm::vec3 p) {
        const glm::vec4 c = clip * glm::vec4(p, 1.0f);
        return glm::vec3(c) / c.w;
    };
    const glm::vec3 ahead = ndc({ 50.0f, 10.0f, 0.0f });
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
    EXPECT_GT(ahead.z, -1.0f);
    EXPECT_LT(ahead.z, 1.0f);
    EXPECT_GT(ndc({ 50.0f, 10.0f, -5.0f }).x, 0.0f); // to the camera's right: right of the screen
    EXPECT_GT(ndc({ 50.0f, 15.0f, 0.0f }).y, 0.0f); // above: up on the screen
    // In a perspective projection w is the distance ahead of the camera, so a point 50 m behind
    // gives a negative w. The sign is checked before any division, which would lose it.
    const glm::vec4 behind = clip * glm::vec4(-50.0f, 10.0f, 0.0f, 1.0f);
    EXPECT_LT(behind.w, 0.0f);
}

TEST_F(RenderDataTest, SunAndSceneSettingsAreFoundWhenPresent)
{
    World& world = engine.world();
    EXPECT_EQ(Light::sun(world), nullptr);
    EXPECT_EQ(RenderSettings::current(world), nullptr);
    auto& sun = world.createObject("Sun").addComponent<Light>();
    sun.transform().setEulerAngles({ 90.0f, 0.0f, 0.0f }); // nose down: shining straight down
    auto& settings = world.createObject("Sky").addComponent<RenderSettings>();
    EXPECT_EQ(Light::sun(world), &sun);
    EXPECT_NEAR(sun.direction().y, -1.0f, 1e-5f);
    EXPECT_EQ(RenderSettings::current(world), &settings);
}

} // namespace
} // namespace fg::test
