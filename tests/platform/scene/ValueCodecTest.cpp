/*
 * Checks the conversion between JSON and reflected field values in both directions. The table test
 * loads a scene with one field set, fetches that field through its FieldInfo and compares the
 * codec's JSON and text forms with the row. The live-world tests call ValueCodec::fromJson
 * directly, resolving paths against objects already in the world, and compare either the value or
 * the exact error message.
 */
#include "SceneTestTypes.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/ValueCodec.h"
#include "platform/scene/WorldRefResolver.h"

#include <gtest/gtest.h>

namespace fg::test {
namespace {

struct RoundTrip {
    const char* field;
    const char* json; ///< as written in the scene file
    const char* readBack; ///< ValueCodec::toJson of what the component holds
    const char* text; ///< ValueCodec::toText of it
};

// Names a case by its input in gtest's output; it must stay in RoundTrip's namespace to be found.
void PrintTo(const RoundTrip& c, std::ostream* os)
{
    *os << c.field << " = " << c.json;
}

class ValueCodecRoundTrip : public ::testing::TestWithParam<RoundTrip> {
protected:
    void SetUp() override { registerSceneTestTypes(); }
    Engine engine;
};

TEST_P(ValueCodecRoundTrip, LoadsAndReadsBack)
{
    const RoundTrip& c = GetParam();
    // Splices the row into Root's probe: "count" and "-3" give {"type": "TestProbe", "count": -3}.
    // Child and its own probe are there for the rows that refer to /Root/Child.
    const std::string text = R"({"objects": [{"name": "Root", "components": [{"type": "TestProbe", ")"
        + std::string(c.field) + "\": " + c.json
        + R"(}], "children": [{"name": "Child", "components": [{"type": "TestProbe"}]}]}]})";
    SceneLoader loader(engine, {});
    auto result = loader.parseText(text, "kinds.json");
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<SceneDocument>>(result))
        << std::get<SceneError>(result).describe();
    loader.instantiate(*std::get<std::unique_ptr<SceneDocument>>(result));

    const Component& probe = *engine.world().find("/Root")->getComponent<TestProbe>();
    // The lookup is dereferenced at once, so a row may only name a field that TestProbe::reflect()
    // registers.
    const FieldInfo& field = *typeOf<TestProbe>().field(c.field);
    const Value value = field.get(probe);
    // Comparing parsed JSON ignores spacing and treats 2 and 2.0 as equal; the text form below has
    // to match to the character.
    EXPECT_EQ(ValueCodec::toJson(field, value), nlohmann::json::parse(c.readBack));
    EXPECT_EQ(ValueCodec::toText(field, value), c.text);
}

// Some rows read back differently from what was written: 2.0 in an int field becomes 2, a colour
// of three numbers gains alpha 1, and a bare component path gains "#TestProbe". The 0.1 row
// requires the float to come back as the double 0.1, not as its widened value 0.100000001.
INSTANTIATE_TEST_SUITE_P(EveryKind, ValueCodecRoundTrip,
    ::testing::Values(RoundTrip { "flag", "true", "true", "true" }, RoundTrip { "count", "-3", "-3", "-3" },
        RoundTrip { "count", "2.0", "2", "2" }, RoundTrip { "speed", "2", "2.0", "2" },
        RoundTrip { "speed", "0.1", "0.1", "0.1" },
        RoundTrip { "label", R"("say \"hi\"")", R"("say \"hi\"")", R"("say \"hi\"")" },
        RoundTrip { "uv", "[1, 2.5]", "[1, 2.5]", "(1, 2.5)" },
        RoundTrip { "offset", "[1, 2, 3]", "[1, 2, 3]", "(1, 2, 3)" },
        RoundTrip { "tint", "[1, 0, 0]", "[1, 0, 0, 1]", "(1, 0, 0, 1)" },
        RoundTrip { "tint", "[0, 0, 1, 0.5]", "[0, 0, 1, 0.5]", "(0, 0, 1, 0.5)" },
        RoundTrip { "mode", R"("Fly")", R"("Fly")", "Fly" },
        RoundTrip { "target", R"("/Root/Child")", R"("/Root/Child")", "/Root/Child" },
        RoundTrip { "target", "null", "null", "none" },
        RoundTrip { "peer", R"("/Root/Child")", R"("/Root/Child#TestProbe")", "/Root/Child#TestProbe" },
        RoundTrip { "peer", R"("/Root#TestProbe")", R"("/Root#TestProbe")", "/Root#TestProbe" },
        RoundTrip { "peer", "null", "null", "none" },
        RoundTrip { "clip", R"("engine")", R"("engine")", R"("engine")" },
        RoundTrip { "onClick", R"([{"target": "/Root/Child#TestProbe", "op": "add", "arg": 2}])",
            R"([{"target": "/Root/Child#TestProbe", "op": "add", "arg": 2}])",
            "[/Root/Child#TestProbe.add(2)]" },
        RoundTrip { "data", R"({"a": [1, 2]})", R"({"a": [1, 2]})", R"({"a":[1,2]})" },
        RoundTrip { "numbers", "[1, 2, 3]", "[1, 2, 3]", "[1, 2, 3]" },
        RoundTrip { "weights", "[0.5, 1, 2]", "[0.5, 1, 2]", "[0.5, 1, 2]" },
        RoundTrip { "waypoints", R"(["/Root", null])", R"(["/Root", null])", "[/Root, none]" }));

class ValueCodecLiveWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerSceneTestTypes();
        // Root gets no probe on purpose of the error checks: a "peer" path to /Root finds the
        // object but not the component.
        SceneObject& root = engine.world().createObject("Root");
        child = &engine.world().createObject("Child", &root).addComponent<TestProbe>();
    }
    // Returns the converted value, or the error message as a string.
    std::variant<Value, std::string> read(const char* field, const char* json)
    {
        return ValueCodec::fromJson(*typeOf<TestProbe>().field(field), nlohmann::json::parse(json),
            WorldRefResolver(engine.world()), engine.assets());
    }

    Engine engine;
    TestProbe* child = nullptr;
};

TEST_F(ValueCodecLiveWorld, ResolvesPathsInTheWorld)
{
    auto peer = read("peer", R"("/Root/Child")");
    ASSERT_TRUE(std::holds_alternative<Value>(peer));
    // The field is a ComponentRef<TestProbe>, but the Value carries the reference as an
    // AnyComponentRef, so that is the type to ask for.
    EXPECT_EQ(std::get<Value>(peer).as<AnyComponentRef>()->get(), child);
    auto target = read("target", R"("/Root")");
    ASSERT_TRUE(std::holds_alternative<Value>(target));
    EXPECT_EQ(std::get<Value>(target).as<ObjectRef>()->get(), engine.world().find("/Root"));
}

TEST_F(ValueCodecLiveWorld, SaysWhatIsWrong)
{
    // std::get throws if the read unexpectedly gave a Value, which fails the test as well.
    EXPECT_EQ(std::get<std::string>(read("target", R"("/Root/Gone")")), "no object at /Root/Gone");
    EXPECT_EQ(std::get<std::string>(read("peer", R"("/Root")")), "the object /Root has no TestProbe");
    EXPECT_EQ(
        std::get<std::string>(read("peer", R"("/Root/Child#Nope")")), "names an unknown component type Nope");
    EXPECT_EQ(std::get<std::string>(read("target", R"("Root")")),
        "expects an absolute object path \"/Root/Child\", got \"Root\"");
    // A whole number, but above the int limit of 2147483647, so it is refused rather than wrapped.
    EXPECT_EQ(std::get<std::string>(read("count", "3000000000")), "expects a whole number, got 3000000000");
    // 1e300 fits a double but not a float, whose largest value is about 3.4e38.
    EXPECT_EQ(std::get<std::string>(read("speed", "1e300")), "expects a number, got 1e+300");
    EXPECT_EQ(std::get<std::string>(read("offset", "[1, 2]")), "expects a vector [x, y, z], got [1,2]");
    // Elements count from zero, so the faulty second one is element 1.
    EXPECT_EQ(
        std::get<std::string>(read("numbers", "[1, true]")), "element 1: expects a whole number, got true");
    // A "peer" path may leave out the type because the field fixes it; a binding can target
    // different types, so it has to name one.
    EXPECT_EQ(std::get<std::string>(read("onClick", R"([{"target": "/Root/Child", "op": "ping"}])")),
        "binding 0: the target needs the component type after '#' (\"/Path#TypeName\")");
}

} // namespace
} // namespace fg::test
