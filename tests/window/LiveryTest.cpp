#include "app/GameTypes.h"
#include "mission/GameControllerScript.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/gl/ProceduralTextures.h"
#include "platform/render/Material.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <string>

namespace fg {
namespace {

struct PlanePaint {
    const char* plane;
    float r, g, b; ///< the body colour the plane is drawn in
};

// The colour a pixel of `material` starts from before the light: its main colour times its
// texture's texel at (u, v), as the mesh shaders combine them (no texture: the colour alone).
Color drawnColour(const Material& material, float u, float v)
{
    Color c = material.color;
    if (material.texture.empty()) {
        return c;
    }
    const std::optional<TextureImage> image = ProceduralTextures::make(material.texture);
    if (!image) {
        ADD_FAILURE() << material.name << ": no texture named " << material.texture;
        return c;
    }
    const int x = std::min(image->width - 1, static_cast<int>(u * static_cast<float>(image->width)));
    const int y = std::min(image->height - 1, static_cast<int>(v * static_cast<float>(image->height)));
    c.x *= static_cast<float>(image->at(x, y, 0)) / 255.0f;
    c.y *= static_cast<float>(image->at(x, y, 1)) / 255.0f;
    c.z *= static_cast<float>(image->at(x, y, 2)) / 255.0f;
    return c;
}

class Livery : public ::testing::TestWithParam<PlanePaint> {
protected:
    void SetUp() override
    {
        registerAllTypes(TypeRegistry::global());
        engine.scenes().setContentRoot(FG_CONTENT_DIR);
        const auto error = engine.scenes().loadFileNow(FG_TEST_DATA "/fixtures/planes/Liveries.json");
        ASSERT_FALSE(error.has_value()) << error->describe();
        engine.runFrame(1.0f / 60.0f);
        controller = engine.world().findFirst<GameControllerScript>();
        ASSERT_NE(controller, nullptr);
        body = engine.world().material(std::string(GetParam().plane) + "Body");
        ASSERT_NE(body, nullptr);
    }

    // The middle of a face of the body (the top of the fuselage, the middle of a wing).
    void expectPainted(const char* when)
    {
        const Color c = drawnColour(*body, 0.5f, 0.5f);
        constexpr float kByte = 1.0f / 255.0f;
        EXPECT_NEAR(c.x, GetParam().r, kByte) << when;
        EXPECT_NEAR(c.y, GetParam().g, kByte) << when;
        EXPECT_NEAR(c.z, GetParam().b, kByte) << when;
    }

    Engine engine;
    GameControllerScript* controller = nullptr;
    Material* body = nullptr;
};

// The pause and level-clear menus set every plane's body material back to opaque white; the
// plane's colours are in its livery, so it keeps them.
TEST_P(Livery, BodyKeepsItsColoursThroughThePauseAndLevelClearMenus)
{
    expectPainted("as loaded");
    controller->pauseGame();
    controller->pauseElements(2); // resume
    ASSERT_EQ(body->color, Color(1.0f, 1.0f, 1.0f, 1.0f));
    expectPainted("after a pause");
    controller->levelClearMenu(2); // next mission
    expectPainted("after the level-clear menu");
}

INSTANTIATE_TEST_SUITE_P(Planes, Livery,
    ::testing::Values(PlanePaint { "SmallPlane0", 0.85f, 0.2f, 0.15f },
        PlanePaint { "SmallPlane1", 0.95f, 0.75f, 0.1f }, PlanePaint { "SmallPlane2", 0.2f, 0.45f, 0.85f },
        PlanePaint { "PassengerPlane0", 0.92f, 0.93f, 0.95f },
        PlanePaint { "PassengerPlane1", 0.75f, 0.85f, 0.95f },
        PlanePaint { "PassengerPlane2", 0.95f, 0.9f, 0.8f }, PlanePaint { "CargoPlane0", 0.45f, 0.5f, 0.4f },
        PlanePaint { "CargoPlane1", 0.55f, 0.55f, 0.6f }, PlanePaint { "CargoPlane2", 0.35f, 0.4f, 0.5f }),
    [](const ::testing::TestParamInfo<PlanePaint>& info) { return std::string(info.param.plane); });

// Scene files are checked against the asset names without a renderer: every texture the renderer
// draws must be known there too, or a material naming it loads with a warning.
TEST(BuiltInTextures, AreKnownToSceneFiles)
{
    const Assets assets;
    for (const char* name : ProceduralTextures::kNames) {
        EXPECT_TRUE(assets.has(AssetKind::Texture, name)) << name;
    }
    for (const ProceduralTextures::Livery& livery : ProceduralTextures::kLiveries) {
        EXPECT_TRUE(assets.has(AssetKind::Texture, livery.name)) << livery.name;
    }
}

} // namespace
} // namespace fg
