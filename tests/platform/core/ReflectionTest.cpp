/*
 * Checks that a type described in its reflect() function can be inspected, read, written and
 * called by name at run time. Tuned supplies a mix of field kinds and one operation, and Recorder
 * serves as an unrelated type and as the target of a typed reference. The tests look up a field or
 * operation in the type information and apply it to a live component, then check the C++ member
 * itself.
 */
#include "Recorder.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace fg::test {
namespace {

enum class Mode { Idle, Flying, Landed };

class Tuned : public Behaviour {
public:
    float speed = 3.5f;
    Mode mode = Mode::Idle;
    std::array<int, 3> slots { 1, 2, 3 };
    glm::vec3 offset { 0, 1, 0 };
    int last = -1;
    // Keeps its argument so that a test can see which value arrived; last starts at -1, which no
    // test passes.
    void choose(int option) { last = option; }
    static void reflect(TypeBuilder<Tuned>& t)
    {
        t.name("TestTuned").base<Behaviour>();
        t.field("speed", &Tuned::speed);
        // The names follow the order of the enumerators, so value 2 is called "Landed".
        t.field("mode", &Tuned::mode, { "Idle", "Flying", "Landed" });
        t.field("slots", &Tuned::slots);
        t.field("offset", &Tuned::offset);
        t.op("choose", &Tuned::choose);
    }
};

TEST(ReflectionTest, TypesKnowTheirNameBaseFieldsAndDefaults)
{
    const TypeInfo& t = typeOf<Tuned>();
    // Compares addresses: the registry must hand out the same object as typeOf, not an equal copy.
    EXPECT_EQ(TypeRegistry::global().find("TestTuned"), &t);
    EXPECT_TRUE(t.isA(typeOf<Behaviour>()));
    EXPECT_TRUE(t.isA(typeOf<Component>()));
    EXPECT_FALSE(t.isA(typeOf<Recorder>()));
    const FieldInfo* speed = t.field("speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->kind, FieldKind::Float);
    // reflect() states no default; the expected value is the one from the member's initialiser.
    EXPECT_EQ(speed->defaultValue, Value(3.5f));
    const FieldInfo* enabled = t.field("enabled"); // inherited from Behaviour
    ASSERT_NE(enabled, nullptr);
    EXPECT_EQ(enabled->defaultValue, Value(true));
    const FieldInfo* mode = t.field("mode");
    EXPECT_EQ(mode->kind, FieldKind::Enum);
    EXPECT_EQ(mode->enumNames[2], "Landed");
    EXPECT_EQ(t.field("slots")->kind, FieldKind::List);
    EXPECT_EQ(t.field("slots")->elementKind, FieldKind::Int);
    EXPECT_EQ(t.field("nothing"), nullptr);
    EXPECT_EQ(typeOf<Recorder>().field("peer")->refType, &typeOf<Recorder>());
}

TEST(ReflectionTest, FieldsAreReadAndWrittenByName)
{
    Engine engine;
    auto& c = engine.world().createObject("O").addComponent<Tuned>();
    const TypeInfo& t = c.type();
    EXPECT_TRUE(t.field("speed")->set(c, Value(2))); // an int is a fine float
    EXPECT_FLOAT_EQ(c.speed, 2.0f);
    EXPECT_FALSE(t.field("speed")->set(c, Value(std::string("fast"))));
    // An enum field is written by its number, here 1 for Flying.
    EXPECT_TRUE(t.field("mode")->set(c, Value(1)));
    EXPECT_EQ(c.mode, Mode::Flying);
    EXPECT_FALSE(t.field("slots")->set(c, Value(ValueList { Value(1) }))); // fixed length
    EXPECT_TRUE(t.field("slots")->set(c, Value(ValueList { Value(7), Value(8), Value(9) })));
    EXPECT_EQ(c.slots[2], 9);
    // Writing the inherited field must really switch the behaviour off, as the two checks below
    // show.
    EXPECT_TRUE(t.field("enabled")->set(c, Value(false)));
    EXPECT_FALSE(c.enabled());
    EXPECT_FALSE(c.isActiveAndEnabled());
    EXPECT_EQ(t.field("offset")->get(c), Value(glm::vec3(0, 1, 0)));
}

TEST(ReflectionTest, ComponentReferenceOfTheWrongTypeIsRefused)
{
    Engine engine;
    SceneObject& o = engine.world().createObject("O");
    auto& r = o.addComponent<Recorder>();
    auto& tuned = o.addComponent<Tuned>();
    const FieldInfo* peer = r.type().field("peer");
    // Both types derive from Behaviour, but a Tuned is not a Recorder, so set() returns false.
    EXPECT_FALSE(peer->set(r, Value(AnyComponentRef(&tuned))));
    EXPECT_TRUE(peer->set(r, Value(AnyComponentRef(&r))));
    EXPECT_EQ(r.peer.get(), &r);
}

TEST(ReflectionTest, OperationsAreCalledByName)
{
    Engine engine;
    auto& c = engine.world().createObject("O").addComponent<Tuned>();
    const OperationInfo* op = c.type().operation("choose");
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(op->takesInt);
    op->call(c, 4);
    EXPECT_EQ(c.last, 4);
    // An unknown name gives null, as with fields, so a caller has to check before using the
    // result.
    EXPECT_EQ(c.type().operation("fly"), nullptr);
}

} // namespace
} // namespace fg::test
