/*
 * Loads scenes from JSON text and checks what physics makes of them. Parsing yields either a
 * document or an error; a document is then instantiated into the fixture's world, where components
 * are looked up by path and probed with rays. Negative sizes, masses and rates must fail while
 * parsing, whereas an unknown freeze name lets the scene load and is only logged.
 */
#include "ContactRecorder.h"

#include "app/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

namespace fg::test {
namespace {

class PhysicsSceneFileTest : public PhysicsFixture, public ::testing::Test {
protected:
    // Runs for each test on the one global registry, so registering the same types again has to be
    // harmless.
    PhysicsSceneFileTest() { registerAllTypes(TypeRegistry::global()); }

    SceneLoader::Result parse(const std::string& text)
    {
        return SceneLoader(engine, {}).parseText(text, "physics.json");
    }
};

// The three children of Plane have colliders but no Rigidbody of their own, so they belong to the
// body on Plane. The freeze names are listed out of order on purpose for the check of freezeText.
constexpr const char* kScene = R"({
  "objects": [
    { "name": "Land", "layer": "Terrain", "position": [-50, 0, -50], "components": [
        { "type": "TerrainCollider", "resolution": 2, "size": [100, 10, 100], "heights": [0, 0, 0, 0] } ] },
    { "name": "Plane", "position": [0, 2, 0], "components": [
        { "type": "Rigidbody", "mass": 900, "drag": 0.1, "freeze": ["rz", "rx"], "velocity": [0, 0, 5] } ],
      "children": [
        { "name": "Body", "components": [ { "type": "CapsuleCollider", "radius": 0.5, "height": 6, "axis": 2 } ] },
        { "name": "Gear", "position": [0, -0.5, 1], "components": [
            { "type": "WheelCollider", "radius": 0.3, "suspensionDistance": 0.2, "motorTorque": 50 } ] },
        { "name": "Zone", "components": [ { "type": "SphereCollider", "radius": 3, "trigger": true } ] } ] }
  ]
})";

TEST_F(PhysicsSceneFileTest, SceneFieldsBuildBodiesAndColliders)
{
    auto result = parse(kScene);
    // The message after << is evaluated only when the assertion fails, and then the result does
    // hold a SceneError, so the std::get cannot throw.
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<SceneDocument>>(result))
        << std::get<SceneError>(result).describe();
    SceneLoader(engine, {}).instantiate(*std::get<std::unique_ptr<SceneDocument>>(result));

    auto& rb = *world.find("/Plane")->getComponent<Rigidbody>();
    EXPECT_EQ(rb.mass, 900.0f);
    // The text comes back in a fixed order, rx before rz, whatever order the file used.
    EXPECT_EQ(rb.freezeText(), "rx rz");
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f, 0.0f, 5.0f));
    EXPECT_TRUE(rb.inWorld());
    EXPECT_EQ(world.find("/Plane/Body")->getComponent<Collider>()->attachedRigidbody(), &rb);
    EXPECT_TRUE(world.find("/Plane/Zone")->getComponent<SphereCollider>()->trigger);
    EXPECT_EQ(world.find("/Plane/Gear")->getComponent<WheelCollider>()->motorTorque, 50.0f);

    // The zone's sphere reaches up to y = 5 and the capsule only to 2.5, so hitting Body also
    // shows that a ray passes through triggers by default.
    auto hit = physics.raycast({ 0.0f, 20.0f, 0.0f }, { 0.0f, -1.0f, 0.0f }); // the capsule first
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "Body");
    // At x = 20 the ray is clear of the plane, and the layer list limits it to the land, which is
    // flat at y = 0.
    hit = physics.raycast({ 20.0f, 20.0f, 0.0f }, { 0.0f, -1.0f, 0.0f }, 100.0f, { "Terrain" });
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
}

TEST_F(PhysicsSceneFileTest, UnknownFreezeNameIsReportedAndChangesNothing)
{
    Log::setStderr(false);
    // Drops messages of earlier tests, so a match below can come only from this load.
    Log::clearCaptured();
    auto result = parse(R"({ "objects": [ { "name": "Crate", "components": [
        { "type": "Rigidbody", "freeze": ["px", "sideways"] } ] } ] })");
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<SceneDocument>>(result));
    SceneLoader(engine, {}).instantiate(*std::get<std::unique_ptr<SceneDocument>>(result));
    // Restored before the checks, so that later tests log normally again even if one of these
    // fails.
    Log::setStderr(true);
    EXPECT_TRUE(Log::capturedContains("Rigidbody.freeze")) << "the error names the field";
    // The valid px is dropped together with the bad name: the list is applied whole or not at all.
    EXPECT_EQ(world.find("/Crate")->getComponent<Rigidbody>()->freezeText(), "none");
}

// Sizes, masses and rates below zero make no body a player could fly into; the file is refused.
class NegativePhysicsField : public PhysicsSceneFileTest,
                             public ::testing::WithParamInterface<std::pair<const char*, const char*>> { };

TEST_P(NegativePhysicsField, IsALoadError)
{
    const auto [component, field] = GetParam();
    // The component under test follows a plain Rigidbody on the same object, so the error must
    // name the faulty component's field and not merely the object.
    const std::string text
        = std::string(R"({"objects": [{"name": "Thing", "components": [{"type": "Rigidbody"}, )") + component
        + "]}]}";
    auto result = parse(text);
    // The refusal comes from parsing alone; nothing is instantiated.
    ASSERT_TRUE(std::holds_alternative<SceneError>(result)) << component;
    const SceneError& error = std::get<SceneError>(result);
    EXPECT_EQ(error.objectPath, "/Thing");
    EXPECT_EQ(error.field, field);
    EXPECT_NE(error.message.find("cannot be negative"), std::string::npos) << error.describe();
}

// Each pair is a component with one bad value and the field the error must name. For a vector, one
// negative part is enough, as in the box size [1, -2, 1].
INSTANTIATE_TEST_SUITE_P(Fields, NegativePhysicsField,
    ::testing::Values(std::pair { R"({"type": "SphereCollider", "radius": -1})", "SphereCollider.radius" },
        std::pair { R"({"type": "BoxCollider", "size": [1, -2, 1]})", "BoxCollider.size" },
        std::pair { R"({"type": "CapsuleCollider", "radius": -0.5})", "CapsuleCollider.radius" },
        std::pair { R"({"type": "CapsuleCollider", "height": -3})", "CapsuleCollider.height" },
        std::pair { R"({"type": "WheelCollider", "radius": -0.3})", "WheelCollider.radius" },
        std::pair { R"({"type": "TerrainCollider", "size": [100, -10, 100]})", "TerrainCollider.size" },
        std::pair { R"({"type": "Rigidbody", "mass": -900})", "Rigidbody.mass" },
        std::pair { R"({"type": "Rigidbody", "drag": -0.1})", "Rigidbody.drag" },
        std::pair { R"({"type": "Rigidbody", "angularDrag": -1})", "Rigidbody.angularDrag" },
        std::pair { R"({"type": "CharacterController", "radius": -0.4})", "CharacterController.radius" },
        std::pair { R"({"type": "CharacterController", "height": -1.8})", "CharacterController.height" }));

} // namespace
} // namespace fg::test
