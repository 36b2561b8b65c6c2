#include "SceneTestTypes.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneParser.h"

#include <gtest/gtest.h>

namespace fg::test {
namespace {

struct ErrorCase {
    const char* file; ///< below tests/fixtures/scenes/errors/
    const char* errorFile; ///< the file the error names (the scene unless the fault is in a prefab)
    const char* objectPath; ///< "" when the fault is in the file as a whole
    const char* field;
    const char* message; ///< a part of the message
};

void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.file;
}

class SceneErrorTest : public ::testing::TestWithParam<ErrorCase> {
protected:
    void SetUp() override
    {
        registerSceneTestTypes();
        engine.scenes().setContentRoot(sceneFixtures());
        SceneObject& kept = engine.world().createObject("Before");
        kept.addComponent<TestMarker>().value = 1;
        engine.world().materials()["Old"] = std::make_shared<Material>();
    }

    Engine engine;
};

TEST_P(SceneErrorTest, NamesFileObjectAndFieldAndLoadsNothing)
{
    const ErrorCase& c = GetParam();
    const auto file = sceneFixtures() / "errors" / c.file;
    SceneLoader loader(engine, sceneFixtures());
    auto result = loader.parseFile(file);
    ASSERT_TRUE(std::holds_alternative<SceneError>(result)) << "loaded without an error";
    const SceneError& error = std::get<SceneError>(result);
    EXPECT_EQ(std::filesystem::path(error.file).filename(), std::filesystem::path(c.errorFile).filename());
    EXPECT_EQ(error.objectPath, c.objectPath);
    EXPECT_EQ(error.field, c.field);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.describe();

    // Through the scene manager too: the running scene stays as it was.
    auto managed = engine.scenes().loadFileNow(file, 3);
    ASSERT_TRUE(managed.has_value());
    EXPECT_EQ(managed->describe(), error.describe());
    World& world = engine.world();
    ASSERT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.roots()[0]->name(), "Before");
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_EQ(world.materials().size(), 1u);
    EXPECT_TRUE(world.materials().contains("Old"));
    EXPECT_EQ(engine.scenes().activeSceneIndex(), -1);
}

INSTANTIATE_TEST_SUITE_P(ErrorFiles, SceneErrorTest,
    ::testing::Values(ErrorCase { "malformed.json", "malformed.json", "", "", "line 4, column" },
        ErrorCase { "number_overflow.json", "number_overflow.json", "", "", "number overflow" },
        ErrorCase { "not_object.json", "not_object.json", "", "", "a scene file is a JSON object" },
        ErrorCase { "unknown_top_key.json", "unknown_top_key.json", "", "objcts", "unknown key" },
        ErrorCase {
            "unknown_object_key.json", "unknown_object_key.json", "/Root/Child", "postion", "unknown key" },
        ErrorCase { "missing_name.json", "missing_name.json", "/Root/(child 0)", "name", "needs a name" },
        ErrorCase {
            "duplicate_sibling.json", "duplicate_sibling.json", "/Root/Wing", "name", "named \"Wing\"" },
        ErrorCase { "unknown_type.json", "unknown_type.json", "/Root", "components[0]", "NoSuchType" },
        ErrorCase {
            "unknown_field.json", "unknown_field.json", "/Root/Child", "TestProbe.nonsense", "no field" },
        ErrorCase {
            "wrong_value_type.json", "wrong_value_type.json", "/Root", "TestProbe.speed", "a number" },
        ErrorCase {
            "int_not_integral.json", "int_not_integral.json", "/Root", "TestProbe.count", "whole number" },
        ErrorCase {
            "unknown_enum.json", "unknown_enum.json", "/Root", "TestProbe.mode", "one of Idle, Run, Fly" },
        ErrorCase { "array_length.json", "array_length.json", "/Root", "TestProbe.weights", "exactly 3" },
        ErrorCase { "bad_layer.json", "bad_layer.json", "/Root", "layer", "layer name" },
        ErrorCase {
            "missing_object_ref.json", "missing_object_ref.json", "/Root", "TestProbe.target", "/Root/Nope" },
        ErrorCase { "component_missing.json", "component_missing.json", "/Root", "TestProbe.peer",
            "has no TestProbe" },
        ErrorCase { "component_ref_wrong_type.json", "component_ref_wrong_type.json", "/Root",
            "TestProbe.peer", "TestMarker is not a TestProbe" },
        ErrorCase { "binding_unknown_op.json", "binding_unknown_op.json", "/Root", "TestProbe.onClick",
            "no operation \"explode\"" },
        ErrorCase { "missing_clip.json", "missing_clip.json", "/Root", "TestProbe.clip", "no_such_clip" },
        ErrorCase { "missing_material.json", "missing_material.json", "/Root", "TestProbe.material",
            "NoSuchMaterial" },
        ErrorCase { "enabled_false_on_component.json", "enabled_false_on_component.json", "/Root",
            "TestMarker.enabled", "not a Behaviour" },
        ErrorCase {
            "missing_prefab.json", "missing_prefab.json", "/Root/Plane", "prefab", "no_such_prefab.json" },
        ErrorCase { "prefab_cycle.json", "cycle_b.json", "/B/A", "prefab",
            "prefab cycle: cycle_a.json -> cycle_b.json -> cycle_a.json" },
        ErrorCase { "prefab_two_roots.json", "two_roots.json", "", "objects", "exactly one root object" },
        ErrorCase { "prefab_bad_field.json", "bad_field.json", "/Crate/Lid", "TestProbe.speed", "a number" },
        ErrorCase { "material_conflict.json", "paint_blue.json", "", "materials.Paint", "defined twice" },
        ErrorCase {
            "bad_material_key.json", "bad_material_key.json", "", "materials.Paint.colour", "unknown key" }));

struct DescribeCase {
    SceneError error;
    const char* text;
};

class SceneErrorDescribe : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(SceneErrorDescribe, NamesOnlyThePartsItHas)
{
    EXPECT_EQ(GetParam().error.describe(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Parts, SceneErrorDescribe,
    ::testing::Values(DescribeCase { { "a.json", "/A/B", "Rigidbody.mass", "expects a number" },
                          "a.json: object /A/B: field Rigidbody.mass: expects a number" },
        DescribeCase { { "a.json", "", "", "malformed JSON" }, "a.json: malformed JSON" },
        DescribeCase { { "", "", "", "no scene has build index 4" }, "no scene has build index 4" },
        DescribeCase { { "", "/A", "", "odd" }, "object /A: odd" }));

class SceneLimitTest : public ::testing::Test {
protected:
    void SetUp() override { registerSceneTestTypes(); }
    SceneLoader::Result parse(const std::string& text)
    {
        return SceneLoader(engine, {}).parseText(text, "deep.json");
    }

    Engine engine;
};

std::string nestedObjects(int levels)
{
    std::string text = R"({"objects": [)";
    for (int i = 0; i < levels; ++i) {
        text += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
    }
    for (int i = 0; i < levels; ++i) {
        text += "]}";
    }
    return text + "]}";
}

TEST_F(SceneLimitTest, ObjectsNestUpToTheLimit)
{
    EXPECT_TRUE(std::holds_alternative<std::unique_ptr<SceneDocument>>(
        parse(nestedObjects(SceneParser::kMaxObjectDepth))));
    auto result = parse(nestedObjects(SceneParser::kMaxObjectDepth + 1));
    ASSERT_TRUE(std::holds_alternative<SceneError>(result));
    EXPECT_NE(std::get<SceneError>(result).message.find("deeper than 64"), std::string::npos);
}

TEST_F(SceneLimitTest, DeeplyNestedJsonIsRefusedBeforeParsing)
{
    const std::string text = R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "data": )"
        + std::string(100000, '[') + std::string(100000, ']') + "}]}]}";
    auto result = parse(text);
    ASSERT_TRUE(std::holds_alternative<SceneError>(result));
    EXPECT_NE(std::get<SceneError>(result).message.find("line 1, column"), std::string::npos);
    // Brackets inside strings do not count.
    const std::string quoted = R"({"name": ")" + std::string(1000, '[') + R"(\"[", "objects": []})";
    EXPECT_TRUE(std::holds_alternative<std::unique_ptr<SceneDocument>>(parse(quoted)));
}

} // namespace
} // namespace fg::test
