/*
 * Checks that a faulty scene file is refused with an error naming the file, object and field at
 * fault, and that the running scene is left as it was. One table pairs fixture files with the
 * error expected from each, and another checks how an error's parts are put into one line of text.
 * The remaining tests write their own scenes, as strings or in a temporary folder, to reach the
 * limits on nesting, object count and file size and to try paths that are not regular files.
 * Results come back as a variant, so each test asserts which alternative it holds before reading
 * the error.
 */
#include "SceneTestTypes.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneParser.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace fg::test {
namespace {

struct ErrorCase {
    const char* file; ///< below tests/fixtures/scenes/errors/
    const char* errorFile; ///< the file the error names (the scene unless the fault is in a prefab)
    const char* objectPath; ///< "" when the fault is in the file as a whole
    const char* field;
    const char* message; ///< a part of the message
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ErrorCase. Without it a failing case would be printed as the raw bytes of its pointers.
void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.file;
}

class SceneErrorTest : public ::testing::TestWithParam<ErrorCase> {
protected:
    void SetUp() override
    {
        // The fixtures name these component types, so they have to be registered before a file is
        // parsed; otherwise a case could fail as an unknown type and not for the fault it is meant
        // to show.
        registerSceneTestTypes();
        engine.scenes().setContentRoot(sceneFixtures());
        // One object and one material stand for a running scene. The test counts them again after
        // the failed load, so anything added here must be matched by the counts there.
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
    // Only the file names are compared, because the table gives bare names while the error may
    // carry a path.
    EXPECT_EQ(std::filesystem::path(error.file).filename(), std::filesystem::path(c.errorFile).filename());
    EXPECT_EQ(error.objectPath, c.objectPath);
    EXPECT_EQ(error.field, c.field);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.describe();

    // Through the scene manager too: the running scene stays as it was.
    auto managed = engine.scenes().loadFileNow(file, 3);
    // Here a value means failure: the manager returns the error itself, and it must read the same
    // as the one from the direct parse.
    ASSERT_TRUE(managed.has_value());
    EXPECT_EQ(managed->describe(), error.describe());
    World& world = engine.world();
    // This is an ASSERT because the next line indexes the first root.
    ASSERT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.roots()[0]->name(), "Before");
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_EQ(world.materials().size(), 1u);
    EXPECT_TRUE(world.materials().contains("Old"));
    // The load was asked for with index 3, so a -1 here shows that a failed load does not take
    // over the index either.
    EXPECT_EQ(engine.scenes().activeSceneIndex(), -1);
}

// Most rows repeat the file name because the fault lies in the scene itself. Where it lies in a
// prefab, the error names that prefab and gives the path from the prefab's own root, as with
// "/Crate/Lid" in bad_field.json. Component fields are written as type and field, but an unknown
// type is given by its position, "components[0]", and a child without a name appears as "(child
// 0)". The messages are matched as substrings, so rewording one in the loader can break its row
// here.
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
            "bad_material_key.json", "bad_material_key.json", "", "materials.Paint.colour", "unknown key" },
        ErrorCase { "prefab_outside.json", "prefab_outside.json", "/Root/Plane", "prefab",
            "leads outside the content folder" },
        ErrorCase {
            "prefab_absolute.json", "prefab_absolute.json", "/Root/Plane", "prefab", "this one is absolute" },
        ErrorCase { "prefab_symlink.json", "prefab_symlink.json", "/Root/Plane", "prefab",
            "leads outside the content folder" },
        ErrorCase { "prefab_nul.json", "prefab_nul.json", "/Root/Plane", "prefab",
            "a prefab path cannot hold control characters" },
        ErrorCase { "duplicate_key.json", "duplicate_key.json", "", "",
            "the key \"position\" appears twice in one object" }));

struct DescribeCase {
    SceneError error;
    const char* text;
};

class SceneErrorDescribe : public ::testing::TestWithParam<DescribeCase> { };

TEST_P(SceneErrorDescribe, NamesOnlyThePartsItHas)
{
    EXPECT_EQ(GetParam().error.describe(), GetParam().text);
}

// Empty parts are left out together with their separator, so an error with only a message prints
// as that message alone. In the last row the escape byte 0x1b comes out as the four characters
// \x1b and the line break as \n.
INSTANTIATE_TEST_SUITE_P(Parts, SceneErrorDescribe,
    ::testing::Values(DescribeCase { { "a.json", "/A/B", "Rigidbody.mass", "expects a number" },
                          "a.json: object /A/B: field Rigidbody.mass: expects a number" },
        DescribeCase { { "a.json", "", "", "malformed JSON" }, "a.json: malformed JSON" },
        DescribeCase { { "", "", "", "no scene has build index 4" }, "no scene has build index 4" },
        DescribeCase { { "", "/A", "", "odd" }, "object /A: odd" },
        // Names from the file are printed inert: no terminal command, no second line.
        DescribeCase { { "a.json", "/\x1b[31mRed\nerror: x", "", "unknown key \"\x07\"" },
            "a.json: object /\\x1b[31mRed\\nerror: x: unknown key \"\\x07\"" }));

class SceneLimitTest : public ::testing::Test {
protected:
    void SetUp() override { registerSceneTestTypes(); }
    SceneLoader::Result parse(const std::string& text)
    {
        return SceneLoader(engine, {}).parseText(text, "deep.json");
    }

    Engine engine;
};

// Builds a scene with one chain of objects. For two levels the result is {"objects": [{"name":
// "L0", "children": [{"name": "L1", "children": []}]}]}. Each level opens one brace and one
// bracket, and the second loop closes them in pairs.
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
    // With 65 objects the text is 2 + 2 * 65 = 132 brackets deep. That is still below the bracket
    // limit tested further down, so the error comes from the object depth and not from the JSON
    // nesting.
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
    // The place is the bracket that goes one level too deep: the outer object is the first level.
    auto placed = parse("{\n  \"a\": " + std::string(300, '[') + std::string(300, ']') + "}");
    ASSERT_TRUE(std::holds_alternative<SceneError>(placed));
    EXPECT_NE(std::get<SceneError>(placed).message.find("levels at line 2, column 263"), std::string::npos)
        << std::get<SceneError>(placed).message;
    // A string ending in an even run of backslashes is closed: the brackets after it count.
    const std::string afterSlashes
        = R"({"name": "a\\\\", "objects": [{"name": "A", "components": [{"type": "TestProbe", "data": )"
        + std::string(300, '[') + std::string(300, ']') + "}]}]}";
    // The raw literal holds four backslashes, which are two escaped ones, so the quote after them
    // ends the string. A scan that looked only at the character before the quote would take it as
    // escaped, get inside and outside the wrong way round, and miss the 300 brackets.
    auto slashed = parse(afterSlashes);
    ASSERT_TRUE(std::holds_alternative<SceneError>(slashed));
    EXPECT_NE(std::get<SceneError>(slashed).message.find("nested deeper than"), std::string::npos);
    // Brackets inside strings do not count.
    const std::string quoted = R"({"name": ")" + std::string(1000, '[') + R"(\"[", "objects": []})";
    // The escaped quote near the end keeps the string open, so the bracket after it is text as
    // well.
    EXPECT_TRUE(std::holds_alternative<std::unique_ptr<SceneDocument>>(parse(quoted)));
}

// Nine prefab files of about 100 bytes, each placing its neighbour eight times, would expand to
// 8^9 objects; the load stops at the object limit instead, saying so.
TEST_F(SceneLimitTest, PrefabsThatMultiplyStopAtTheObjectLimit)
{
    TempFolder folder;
    for (int level = 0; level < 9; ++level) {
        std::string children;
        // The last file, p8, gets no children, so the chain ends without a cycle and the cycle
        // check cannot be what stops the load. The copies are named c0 to c7 because siblings with
        // the same name are an error of their own.
        for (int copy = 0; level < 8 && copy < 8; ++copy) {
            children += std::string(copy ? ", " : "") + R"({"name": "c)" + std::to_string(copy)
                + R"(", "prefab": "p)" + std::to_string(level + 1) + R"(.json"})";
        }
        TempFolder::writeFile(folder / ("p" + std::to_string(level) + ".json"),
            R"({"objects": [{"name": "n", "children": [)" + children + "]}]}");
    }
    const std::string scene = (folder / "scene.json").string();
    TempFolder::writeFile(scene, R"({"objects": [{"name": "Top", "prefab": "p0.json"}]})");
    SceneLimits limits;
    limits.maxObjects = 5000;
    auto result = SceneLoader(engine, folder.path(), limits).parseFile(scene);
    ASSERT_TRUE(std::holds_alternative<SceneError>(result));
    EXPECT_NE(
        std::get<SceneError>(result).message.find("more than 5000 objects, the object limit of one load"),
        std::string::npos)
        << std::get<SceneError>(result).describe();
    // The default limit holds the largest scene of the game many times over and still stops this.
    result = SceneLoader(engine, folder.path()).parseFile(scene);
    ASSERT_TRUE(std::holds_alternative<SceneError>(result));
    // The number is left out of this check, so the default limit can change without breaking the
    // test as long as it still stops the load.
    EXPECT_NE(std::get<SceneError>(result).message.find("the object limit of one load"), std::string::npos);
}

struct UnreadableScene {
    const char* name;
    // Runs inside the test, once its folder exists, so building the table touches no files.
    std::function<std::string(const TempFolder&)> make; ///< the scene file, in the folder
    const char* message;
};

// SceneLimitTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SceneUnreadable : public SceneLimitTest, public ::testing::WithParamInterface<UnreadableScene> { };

TEST_P(SceneUnreadable, IsALoadErrorSayingWhy)
{
    TempFolder folder;
    const std::string file = GetParam().make(folder);
    SceneLimits limits;
    // Small enough for a 2000-character name to go over it, yet roomy enough for the short scenes
    // that only point at a bad prefab. The "1 KiB" in the expected message comes from this value.
    limits.maxFileBytes = 1024;
    auto result = SceneLoader(engine, folder.path(), limits).parseFile(file);
    ASSERT_TRUE(std::holds_alternative<SceneError>(result));
    const SceneError& error = std::get<SceneError>(result);
    EXPECT_NE(error.describe().find(GetParam().message), std::string::npos) << error.describe();
}

// The lambda at the end turns each row's name into part of the test name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, SceneUnreadable,
    ::testing::Values(
        UnreadableScene { "SceneOverTheSizeLimit",
            [](const TempFolder& f) {
                TempFolder::writeFile(f / "big.json", R"({"name": ")" + std::string(2000, 'x') + R"("})");
                return (f / "big.json").string();
            },
            "big.json: cannot read the scene file: it is larger than the scene file size limit (1 KiB)" },
        UnreadableScene { "PrefabOverTheSizeLimit",
            [](const TempFolder& f) {
                TempFolder::writeFile(f / "big.json", R"({"name": ")" + std::string(2000, 'x') + R"("})");
                // The scene itself is well under the limit, so the failure is the prefab's and is
                // reported at the object and field that ask for it.
                TempFolder::writeFile(f / "s.json", R"({"objects": [{"name": "A", "prefab": "big.json"}]})");
                return (f / "s.json").string();
            },
            "s.json: object /A: field prefab: cannot read the prefab file" },
        UnreadableScene { "SceneIsAFifo",
            [](const TempFolder& f) {
                // Opening a FIFO for reading normally blocks until a writer appears, and none ever
                // does here. A loader that opened the path that way before checking its kind would
                // hang this test instead of failing it.
                mkfifo((f / "pipe.json").c_str(), 0600);
                return (f / "pipe.json").string();
            },
            "pipe.json: cannot read the scene file: it is not a regular file" },
        UnreadableScene { "PrefabIsAFifo",
            [](const TempFolder& f) {
                mkfifo((f / "pipe.json").c_str(), 0600);
                TempFolder::writeFile(f / "s.json", R"({"objects": [{"name": "A", "prefab": "pipe.json"}]})");
                return (f / "s.json").string();
            },
            "it is not a regular file" },
        UnreadableScene { "PrefabIsAFolder",
            [](const TempFolder& f) {
                std::filesystem::create_directory(f / "dir.json");
                TempFolder::writeFile(f / "s.json", R"({"objects": [{"name": "A", "prefab": "dir.json"}]})");
                return (f / "s.json").string();
            },
            "it is a folder, not a file" }),
    [](const ::testing::TestParamInfo<UnreadableScene>& info) { return std::string(info.param.name); });

} // namespace
} // namespace fg::test
