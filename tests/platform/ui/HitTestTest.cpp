/*
 * Checks which widget a touch lands on and what a button then does with it. The hit tests place
 * overlapping widgets and ask the UiSystem for the topmost one, or for the handler that would get
 * the touch. The click tests bind buttons to a CallLog and send touches, directly or through the
 * frame queue, or press the button from code. The recorded numbers then show which bindings ran
 * and in what order.
 */
#include "UiTestKit.h"

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fg::test {
namespace {

class HitTestTest : public UiFixture { };

TEST_F(HitTestTest, HigherCanvasOrderWinsThenTheLaterCanvas)
{
    Canvas& top = makeCanvas("Top", 5); // made first, but of higher order
    Canvas& low = makeCanvas("Low", 0);
    Canvas& lowLater = makeCanvas("LowLater", 0);
    auto& a = place<Button>(top.object(), "A", { 0, 0 }, { 100, 100 });
    auto& b = place<Button>(low.object(), "B", { 0, 0 }, { 200, 200 });
    auto& c = place<Button>(lowLater.object(), "C", { 0, 0 }, { 300, 300 });
    // The point lies in all three buttons, so canvas order decides and 5 beats 0. At (150, 150) A
    // is out of reach, and of the two canvases of order 0 the later one wins.
    EXPECT_EQ(ui->hitTest({ 50, 50 }), &a);
    EXPECT_EQ(ui->hitTest({ 150, 150 }), &c);
    // With LowLater at -1 the order decides before creation does, so B at order 0 now covers C.
    lowLater.order = -1;
    ui->refresh();
    EXPECT_EQ(ui->hitTest({ 150, 150 }), &b);
}

TEST_F(HitTestTest, WithinACanvasTheLaterInHierarchyOrderIsOnTop)
{
    Canvas& canvas = makeCanvas("Hud");
    auto& parent = place<Button>(canvas.object(), "Parent", { 0, 0 }, { 100, 100 });
    auto& child = place<Button>(parent.object(), "Child", { 0, 0 }, { 50, 50 }); // drawn after its parent
    auto& sibling = place<Button>(canvas.object(), "Sibling", { 40, 40 }, { 100, 100 });
    EXPECT_EQ(ui->hitTest({ 10, 10 }), &child);
    // Sibling spans 40 to 140 on both axes, so (45, 45) lies in all three buttons. Sibling comes
    // after Parent and its whole subtree and therefore beats Child as well.
    EXPECT_EQ(ui->hitTest({ 45, 45 }), &sibling);
    // Right of Child, which ends at 50, and above Sibling, which starts at y = 40, so only Parent
    // is left.
    EXPECT_EQ(ui->hitTest({ 90, 10 }), &parent);
    EXPECT_EQ(ui->hitTest({ 500, 500 }), nullptr);
}

TEST_F(HitTestTest, ImagesBlockOnlyWithTheirSwitchAndTextNever)
{
    Canvas& canvas = makeCanvas("Hud");
    auto& button = place<Button>(canvas.object(), "Button", { 0, 0 }, { 100, 100 });
    auto& cover = place<Image>(canvas.object(), "Cover", { 0, 0 }, { 100, 100 });
    // The label is last in the hierarchy and covers the same area, yet the hit below is the image:
    // text is passed over.
    place<Text>(canvas.object(), "Label", { 0, 0 }, { 100, 100 });
    EXPECT_EQ(ui->hitTest({ 50, 50 }), &cover);
    // Cover is a sibling of the button, not its child, so the touch finds no handler and does not
    // fall through to the button underneath.
    EXPECT_EQ(ui->handlerAt({ 50, 50 }), nullptr); // swallowed
    cover.receivesTouchesSwitch = false;
    EXPECT_EQ(ui->hitTest({ 50, 50 }), &button);
}

TEST_F(HitTestTest, AnIconOnAButtonPassesItsTouchToTheButton)
{
    Canvas& canvas = makeCanvas("Hud");
    auto& button = place<Button>(canvas.object(), "Button", { 0, 0 }, { 100, 100 });
    auto& icon = place<Image>(button.object(), "Icon", { 10, 10 }, { 20, 20 });
    EXPECT_EQ(ui->hitTest({ 15, 15 }), &icon);
    // hitTest gives the topmost widget itself, while handlerAt finds the button that the icon is a
    // child of.
    EXPECT_EQ(ui->handlerAt({ 15, 15 }), &button);
}

TEST_F(HitTestTest, InactiveAndDisabledWidgetsAndCanvasesAreIgnored)
{
    Canvas& canvas = makeCanvas("Hud");
    auto& under = place<Button>(canvas.object(), "Under", { 0, 0 }, { 100, 100 });
    auto& over = place<Button>(canvas.object(), "Over", { 0, 0 }, { 100, 100 });
    over.setEnabled(false);
    EXPECT_EQ(ui->hitTest({ 50, 50 }), &under);
    over.setEnabled(true);
    over.object().setActive(false);
    // Only the object is inactive here, the component having been enabled again, so this checks
    // the second switch on its own.
    EXPECT_EQ(ui->hitTest({ 50, 50 }), &under);
    canvas.setEnabled(false);
    EXPECT_EQ(ui->hitTest({ 50, 50 }), nullptr);
}

TEST_F(HitTestTest, AButtonClicksOnAnUpInsideAfterADownInside)
{
    Canvas& canvas = makeCanvas("Hud");
    auto& button = place<Button>(canvas.object(), "Play", { 0, 0 }, { 100, 100 });
    auto& log = button.object().addComponent<CallLog>();
    // Bindings run in list order. The first passes 3 to choose; the second has no argument, and
    // hit records -1.
    button.onClick = { Binding { AnyComponentRef(&log), "choose", 3 },
        Binding { AnyComponentRef(&log), "hit", std::nullopt } };
    tap({ 50, 50 });
    EXPECT_EQ(log.calls, (std::vector<int> { 3, -1 }));
    // Two incomplete clicks follow, one released outside and one begun outside. Neither may add a
    // call, so the log keeps the two entries from the tap.
    touch(TouchPhase::Down, { 50, 50 });
    touch(TouchPhase::Move, { 500, 500 });
    touch(TouchPhase::Up, { 500, 500 }); // slid off before letting go
    touch(TouchPhase::Down, { 500, 500 });
    touch(TouchPhase::Up, { 50, 50 }); // went down elsewhere
    EXPECT_EQ(log.calls.size(), 2u);
}

TEST_F(HitTestTest, ANonInteractableButtonSwallowsTheTouchWithoutCalling)
{
    Canvas& canvas = makeCanvas("Hud");
    auto& behind = place<Button>(canvas.object(), "Behind", { 0, 0 }, { 100, 100 });
    auto& front = place<Button>(canvas.object(), "Front", { 0, 0 }, { 100, 100 });
    auto& log = engine.world().createObject("Log").addComponent<CallLog>();
    behind.onClick = { Binding { AnyComponentRef(&log), "choose", 1 } };
    front.onClick = { Binding { AnyComponentRef(&log), "choose", 2 } };
    front.interactable = false;
    // Front is still the topmost widget while not interactable, so the tap ends there and Behind
    // is not clicked in its place.
    tap({ 50, 50 });
    EXPECT_TRUE(log.calls.empty());
    // A press from code obeys the same switch and reports through its result whether the button
    // took it.
    EXPECT_FALSE(UiSystem::press(front));
    front.interactable = true;
    EXPECT_TRUE(UiSystem::press(front));
    EXPECT_EQ(log.calls, (std::vector<int> { 2 }));
}

TEST_F(HitTestTest, AnUnknownOperationWarnsAndTheRestStillRun)
{
    Canvas& canvas = makeCanvas("Hud");
    auto& button = place<Button>(canvas.object(), "Play", { 0, 0 }, { 100, 100 });
    auto& log = button.object().addComponent<CallLog>();
    auto& gone = engine.world().createObject("Gone").addComponent<CallLog>();
    button.onClick = { Binding { AnyComponentRef(&log), "explode", std::nullopt },
        Binding { AnyComponentRef(&gone), "hit", std::nullopt },
        Binding { AnyComponentRef(&log), "hit", std::nullopt } };
    // The second binding's target is destroyed and a frame run before the click, so that binding
    // points at an object that is gone.
    engine.world().destroy(gone.object());
    engine.runFrame(1.0f / 60);
    // Drops earlier messages, so the warning looked for below can only come from this click.
    Log::clearCaptured();
    button.click();
    // One entry: the unknown operation and the lost target add nothing, and neither keeps the last
    // binding from running.
    EXPECT_EQ(log.calls, (std::vector<int> { -1 }));
    EXPECT_TRUE(Log::capturedContains("has no operation \"explode\""));
}

TEST_F(HitTestTest, ABindingThatFreesTheButtonStopsTheRest)
{
    // A scene change outside a frame (a scenario's press) frees the button in the middle of its list.
    SceneObject& keeper = engine.world().createObject("Keeper");
    // The log has to outlive clearScene, both to be read afterwards and to show that choose was
    // skipped because the button went, not because its target did.
    engine.world().keepAcrossLoads(keeper);
    auto& log = keeper.addComponent<CallLog>();
    log.onHit = [&] { engine.world().clearScene(); };
    Canvas& canvas = makeCanvas("Hud");
    auto& button = place<Button>(canvas.object(), "Quit", { 0, 0 }, { 100, 100 });
    button.onClick = { Binding { AnyComponentRef(&log), "hit", std::nullopt },
        Binding { AnyComponentRef(&log), "choose", 9 } };
    // The first binding frees the button and its canvas during this call, so neither reference may
    // be used after it. The press still counts as done.
    EXPECT_TRUE(UiSystem::press(button));
    EXPECT_EQ(log.calls, (std::vector<int> { -1 }));
    EXPECT_EQ(ui->hitTest({ 50, 50 }), nullptr);
}

TEST_F(HitTestTest, CanvasesMadeBeforeTheServiceAreFound)
{
    // A separate engine is needed because the fixture's SetUp has already added the UI to its own,
    // and here the canvas must come first.
    Engine early;
    SceneObject& canvas = early.world().createObject("Hud");
    canvas.addComponent<Canvas>();
    auto& button
        = pin(early.world().createObject("Play", &canvas).addComponent<Button>(), { 0, 0 }, { 100, 100 });
    addUi(early);
    EXPECT_EQ(early.service<UiSystem>()->hitTest({ 50, 50 }), &button);
}

TEST_F(HitTestTest, QueuedTouchesAreHandledInTheNextFrame)
{
    Canvas& canvas = makeCanvas("Hud");
    auto& button = place<Button>(canvas.object(), "Play", { 0, 0 }, { 100, 100 });
    auto& log = button.object().addComponent<CallLog>();
    button.onClick = { Binding { AnyComponentRef(&log), "hit", std::nullopt } };
    // Queued touches wait for runFrame, unlike those sent through tap, which are processed at
    // once. The down and the up share id 7 and make one click within a single frame.
    ui->queueTouch({ 7, TouchPhase::Down, { 50, 50 } });
    ui->queueTouch({ 7, TouchPhase::Up, { 50, 50 } });
    EXPECT_TRUE(log.calls.empty());
    engine.runFrame(1.0f / 60);
    EXPECT_EQ(log.calls.size(), 1u);
}

} // namespace
} // namespace fg::test
