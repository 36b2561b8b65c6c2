/*
 * Checks when Slider and Scrollbar tell their listeners and bindings about a new value. The typed
 * suite runs the same rules for both widgets: repeated values, nested changes, listeners that
 * leave, a widget freed in the middle of a notification, and writes before awake. The slider tests
 * then cover its movable bounds and whole numbers.
 */
#include "UiTestKit.h"

#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

namespace fg::test {
namespace {

// The notification rules are the same for both value widgets.
template <class W> class ValueChangedTest : public UiFixture {
protected:
    W& make()
    {
        SceneObject& o = engine.world().createObject("Bar");
        // The log sits on the widget's own object, so clearing the scene frees both and neither
        // may be read afterwards.
        log = &o.addComponent<CallLog>();
        W& w = o.addComponent<W>();
        w.onValueChanged = { Binding { AnyComponentRef(log), "hit", std::nullopt } };
        return w;
    }
    CallLog* log = nullptr;
};

using ValueWidgets = ::testing::Types<Slider, Scrollbar>;
TYPED_TEST_SUITE(ValueChangedTest, ValueWidgets);

TYPED_TEST(ValueChangedTest, CodeSetValuesNotifyOnlyOnARealChange)
{
    auto& w = this->make();
    std::vector<float> heard;
    w.subscribe([&](float v) { heard.push_back(v); });
    w.setValue(0.25f);
    w.setValue(0.25f);
    w.setValue(2.0f); // clamped to 1
    w.setValue(1.0f); // already 1 after the clamp
    EXPECT_EQ(heard, (std::vector<float> { 0.25f, 1.0f }));
    EXPECT_EQ(this->log->calls, (std::vector<int> { -1, -1 }));
}

TYPED_TEST(ValueChangedTest, AHandlerThatSetsTheValueAgainNotifiesNested)
{
    auto& w = this->make();
    std::vector<float> first, second;
    w.subscribe([&](float v) {
        first.push_back(v);
        if (v == 0.5f) {
            w.setValue(0.8f); // nested: everyone hears 0.8 before 0.5 finishes
        }
        w.setValue(w.value()); // the same value again: nothing, and no endless loop
    });
    w.subscribe([&](float v) { second.push_back(v); });
    w.setValue(0.5f);
    EXPECT_FLOAT_EQ(w.value(), 0.8f);
    EXPECT_EQ(first, (std::vector<float> { 0.5f, 0.8f }));
    // The second listener hears the nested 0.8 first, because that notification runs to its end
    // inside the first listener. The outer one then resumes with its own 0.5, although the widget
    // already holds 0.8.
    EXPECT_EQ(second, (std::vector<float> { 0.8f, 0.5f }));
    EXPECT_EQ(this->log->calls.size(), 2u);
}

TYPED_TEST(ValueChangedTest, AListenerRemovedDuringANotificationIsNotCalledAgain)
{
    auto& w = this->make();
    int calls = 0;
    // Captured by reference, since subscribe returns the id only after the lambda has been made.
    int id = 0;
    id = w.subscribe([&](float) {
        ++calls;
        w.unsubscribe(id);
        w.setValue(0.9f); // nested notification while this listener is being removed
    });
    w.setValue(0.5f);
    // With the listener gone this changes the value unheard, so the count stays at the one call
    // for 0.5.
    w.setValue(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(w.value(), 0.1f);
}

TYPED_TEST(ValueChangedTest, AListenerThatFreesTheWidgetStopsTheNotification)
{
    auto& w = this->make();
    int later = 0;
    w.subscribe([&](float) { this->engine.world().clearScene(); });
    w.subscribe([&](float) { ++later; });
    w.setValue(0.5f); // must not touch the freed widget, its listeners or its bindings
    // Only the local counter and the world are checked, as the widget and its log went with the
    // scene.
    EXPECT_EQ(later, 0);
    EXPECT_EQ(this->engine.world().objectCount(), 0u);
}

TYPED_TEST(ValueChangedTest, FieldWritesBeforeAwakeTellNothing)
{
    // A held object does not awake until release, which gives room to write fields first, as a
    // loader does.
    SceneObject& o = this->engine.world().createHeld("Bar");
    auto& w = o.addComponent<TypeParam>();
    int calls = 0;
    w.subscribe([&](float) { ++calls; });
    ASSERT_TRUE(w.type().field("value")->set(w, Value(0.75f)));
    this->engine.world().release(o);
    EXPECT_FLOAT_EQ(w.value(), 0.75f);
    EXPECT_EQ(calls, 0);
    // The same field write is heard once the object is awake.
    ASSERT_TRUE(w.type().field("value")->set(w, Value(0.25f))); // awake now: a scenario's `set`
    EXPECT_EQ(calls, 1);
}

using SliderTest = UiFixture;

TEST_F(SliderTest, BoundsReadFromAFileInAnyOrderKeepTheValue)
{
    SceneObject& o = engine.world().createHeld("Volume");
    auto& s = o.addComponent<Slider>();
    const TypeInfo& t = s.type();
    ASSERT_TRUE(t.field("value")->set(s, Value(7.0f))); // before max: must not be clamped to 1 yet
    ASSERT_TRUE(t.field("max")->set(s, Value(10.0f)));
    ASSERT_TRUE(t.field("min")->set(s, Value(5.0f)));
    // With all three fields written, 7 lies within 5 to 10 and survives the release.
    engine.world().release(o);
    EXPECT_FLOAT_EQ(s.value(), 7.0f);
}

TEST_F(SliderTest, MovingABoundOverTheValueClampsAndNotifies)
{
    auto& s = engine.world().createObject("Volume").addComponent<Slider>();
    s.setMax(10.0f);
    s.setValue(8.0f);
    std::vector<float> heard;
    s.subscribe([&](float v) { heard.push_back(v); });
    // Cuts 8 down to 4 and notifies once. Raising the bound to 6 afterwards does not bring the old
    // value back.
    s.setMax(4.0f);
    s.setMax(6.0f); // the value stays 4
    EXPECT_EQ(heard, (std::vector<float> { 4.0f }));
    s.wholeNumbers = true;
    // Rounded to 2. This comes after the list was compared, so it needs no entry there.
    s.setValue(2.4f);
    EXPECT_FLOAT_EQ(s.value(), 2.0f);
}

} // namespace
} // namespace fg::test
