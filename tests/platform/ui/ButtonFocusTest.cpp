/*
 * Drives a ButtonFocus over a small menu and checks which button holds the focus after tab steps,
 * directional moves, activation and hiding. The fixture builds the menu and refreshes the UI
 * before creating the focus object from the UiSystem. The buttons share one CallLog but pass it
 * different numbers, so the log shows which one was clicked.
 */
#include "UiTestKit.h"

#include "platform/ui/Button.h"
#include "platform/ui/ButtonFocus.h"
#include "platform/ui/Image.h"

#include <optional>

namespace fg::test {
namespace {

// A menu of four buttons: two in the top row, one below the first, one in the second row covered
// by an overlay that takes its touches.
class ButtonFocusTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        TypeRegistry::global().add<CallLog>();
        Canvas& canvas = makeCanvas("Menu");
        log = &engine.world().createObject("Log").addComponent<CallLog>();
        a = &button(canvas, "A", { 100, 100 }, 1);
        b = &button(canvas, "B", { 400, 100 }, 2);
        c = &button(canvas, "C", { 100, 300 }, 3);
        covered = &button(canvas, "Covered", { 400, 300 }, 4);
        // Made last in the same canvas and with the same rectangle as Covered, so it lies on top
        // and a touch there never reaches that button.
        place<Image>(canvas.object(), "Lock", { 400, 300 }, { 200, 80 });
        ui->refresh();
        // Built here because it needs the UiSystem, which exists only after the base SetUp; as a
        // derived member it is destroyed before the fixture's engine.
        focusHolder.emplace(*ui);
        focusPtr = &*focusHolder;
    }

    Button& button(Canvas& canvas, const std::string& name, glm::vec2 at, int option)
    {
        auto& button = place<Button>(canvas.object(), name, at, { 200, 80 });
        button.onClick = { Binding { AnyComponentRef(log), "choose", option } };
        return button;
    }

    ButtonFocus& focus() { return *focusPtr; }
    std::optional<ButtonFocus> focusHolder;
    ButtonFocus* focusPtr = nullptr;
    CallLog* log = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
    Button* c = nullptr;
    Button* covered = nullptr;
};

TEST_F(ButtonFocusTest, TabGoesInReadingOrderSkipsCoveredButtonsAndWraps)
{
    EXPECT_EQ(focus().focused(), nullptr);
    ASSERT_TRUE(focus().cycle(true));
    EXPECT_EQ(focus().focused(), a);
    focus().cycle(true);
    EXPECT_EQ(focus().focused(), b);
    focus().cycle(true);
    EXPECT_EQ(focus().focused(), c);
    focus().cycle(true);
    EXPECT_EQ(focus().focused(), a);
    // Stepping back from the first button wraps to C, not to Covered, so the covered button is
    // left out in both directions.
    focus().cycle(false);
    EXPECT_EQ(focus().focused(), c);
}

TEST_F(ButtonFocusTest, DirectionsPickTheNearestReachableButtonThatWay)
{
    ASSERT_TRUE(focus().move({ 0, 1 }));
    EXPECT_EQ(focus().focused(), a); // nothing focused: the top-left one
    EXPECT_TRUE(focus().move({ 1, 0 }));
    EXPECT_EQ(focus().focused(), b);
    // Below B sits only the covered button: down from B goes to C, the one a tap can reach.
    EXPECT_TRUE(focus().move({ 0, 1 }));
    EXPECT_EQ(focus().focused(), c);
    focus().move({ 0, -1 });
    EXPECT_EQ(focus().focused(), a);
    EXPECT_TRUE(focus().move({ 0, 1 }));
    EXPECT_EQ(focus().focused(), c);
    // Nothing lies below C: the move reports false and the focus stays put instead of wrapping as
    // cycle does.
    EXPECT_FALSE(focus().move({ 0, 1 }));
    EXPECT_EQ(focus().focused(), c);
}

TEST_F(ButtonFocusTest, ActivateClicksTheFocusedButtonOnly)
{
    EXPECT_FALSE(focus().activate());
    focus().cycle(true);
    // The first step lands on A and the second on B, whose binding passes 2.
    focus().cycle(true);
    EXPECT_TRUE(focus().activate());
    EXPECT_EQ(log->calls, std::vector<int>({ 2 }));
}

TEST_F(ButtonFocusTest, AHiddenButtonLosesTheFocus)
{
    focus().cycle(true);
    a->object().setActive(false);
    ui->refresh();
    EXPECT_EQ(focus().focused(), nullptr);
    EXPECT_FALSE(focus().activate());
    EXPECT_TRUE(log->calls.empty());
}

} // namespace
} // namespace fg::test
