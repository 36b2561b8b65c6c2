/*
 * Runs short scenario texts through a ScenarioRunner that has the UI commands added, and checks
 * both the count of failed lines and the effect on the widgets and the input. The fixture sets up
 * one button, one scrollbar and one slider for the commands to address by path. KeyProbe records
 * the keys as a behaviour sees them in its update.
 */
#include "UiTestKit.h"

#include "app/ScenarioRunner.h"
#include "app/UiCommands.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

#include <sstream>

namespace fg::test {
namespace {

/// Remembers whether Escape and 3 were down in each update.
class KeyProbe : public Behaviour {
public:
    std::vector<std::string> seen;
    void update() override
    {
        VirtualInput& in = *engine().service<VirtualInput>();
        seen.push_back(
            std::string(in.keyDown(Key::Escape) ? "E" : "-") + (in.keyDown(digitKey(3)) ? "3" : "-"));
    }
    static void reflect(TypeBuilder<KeyProbe>& t) { t.name("TestKeyProbe").base<Behaviour>(); }
};

class UiCommandsTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        runner = std::make_unique<ScenarioRunner>(engine, out, err);
        addUiCommands(*runner);
        Canvas& canvas = makeCanvas("Hud");
        log = &canvas.object().addComponent<CallLog>();
        button = &place<Button>(canvas.object(), "Play", { 0, 0 }, { 100, 100 });
        button->onClick = { Binding { AnyComponentRef(log), "choose", 4 } };
        bar = &place<Scrollbar>(canvas.object(), "Lever", { 0, 200 }, { 40, 200 });
        slider = &place<Slider>(canvas.object(), "Volume", { 200, 0 }, { 200, 40 });
        // Gives the slider a range other than 0 to 1, so that scrolling it to 7 shows the command
        // takes values in the widget's own units.
        slider->setMax(10.0f);
    }

    /// Runs the lines and returns the number of failed lines.
    int run(const std::string& text)
    {
        // Keeps only this run's output, which the tests print when an expectation fails.
        out.str("");
        runner->runText(text, "test.scenario", ".");
        return runner->failed();
    }

    std::ostringstream out, err;
    // Declared after the streams it is built with, so it is destroyed before them.
    std::unique_ptr<ScenarioRunner> runner;
    CallLog* log = nullptr;
    Button* button = nullptr;
    Scrollbar* bar = nullptr;
    Slider* slider = nullptr;
};

TEST_F(UiCommandsTest, PressTapsAnInteractableButtonAndSkipsOneThatIsNot)
{
    EXPECT_EQ(run("press /Hud/Play\n"), 0) << out.str();
    EXPECT_EQ(log->calls, (std::vector<int> { 4 }));
    button->interactable = false;
    EXPECT_EQ(run("press /Hud/Play\n"), 0) << out.str();
    // Skipping a button that is not interactable is no failure: the line passes and the log does
    // not grow.
    EXPECT_EQ(log->calls.size(), 1u);
    // Both lines fail, the first because its target is no button and the second because nothing
    // has that path.
    EXPECT_EQ(run("press /Hud/Lever\npress /Hud/Nothing\n"), 2) << out.str();
}

TEST_F(UiCommandsTest, ScrollDragsABarOrASliderUnlessNotInteractable)
{
    EXPECT_EQ(run("scroll /Hud/Lever 0.25\nscroll /Hud/Volume 7\n"), 0) << out.str();
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    EXPECT_FLOAT_EQ(slider->value(), 7.0f);
    bar->interactable = false;
    EXPECT_EQ(run("scroll /Hud/Lever 0.9\n"), 0) << out.str();
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    EXPECT_EQ(run("scroll /Hud/Play 0.5\nscroll /Hud/Lever high\n"), 2) << out.str();
}

TEST_F(UiCommandsTest, AxisHoldsAndKeyGoesDownInTheNextFrame)
{
    auto& probe = engine.world().createObject("Probe").addComponent<KeyProbe>();
    EXPECT_EQ(run("axis Vertical 0.4\nkey escape\nkey 3\nframes 2\n"), 0) << out.str();
    // The value held by the scenario wins over one set from code.
    input->setAxis("Vertical", -1.0f);
    EXPECT_FLOAT_EQ(input->getAxis("Vertical"), 0.4f);
    // Two entries for two frames: the key lines run no frame themselves, so both keys go down
    // together in the first and are up again in the second.
    EXPECT_EQ(probe.seen, (std::vector<std::string> { "E3", "--" }));
    EXPECT_EQ(run("key enter\nkey 12\naxis Vertical\n"), 3) << out.str();
}

} // namespace
} // namespace fg::test
