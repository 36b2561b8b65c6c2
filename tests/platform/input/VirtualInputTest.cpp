/*
 * Pins down the timing and precedence rules of the virtual input service. Axes and held buttons
 * answer at once, while key presses and the "went down" state of a button appear only in the next
 * frame and last for that frame alone. The tests therefore write input between frames and read it
 * either directly or through a component that records what its update saw.
 */
#include "platform/ui/UiTestKit.h"

namespace fg::test {
namespace {

/// Notes in each update whether Escape and 7 were down in that frame.
class KeyWatcher : public Behaviour {
public:
    // One entry per update, so the index is the frame number and a press seen too early, too late
    // or twice shows up in the sequence.
    std::vector<bool> escape, seven;
    void update() override
    {
        VirtualInput& in = *engine().service<VirtualInput>();
        escape.push_back(in.keyDown(Key::Escape));
        seven.push_back(in.keyDown(digitKey(7)));
    }
    static void reflect(TypeBuilder<KeyWatcher>& t) { t.name("TestKeyWatcher").base<Behaviour>(); }
};

class VirtualInputTest : public UiFixture {
protected:
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine.runFrame(1.0f / 60);
        }
    }
};

TEST_F(VirtualInputTest, AnAxisNobodyWroteReadsZeroAndWritesAreClamped)
{
    EXPECT_FLOAT_EQ(input->getAxis("Horizontal"), 0.0f);
    input->setAxis("Horizontal", 3.0f);
    EXPECT_FLOAT_EQ(input->getAxis("Horizontal"), 1.0f);
    input->setAxis("Horizontal", -0.25f);
    EXPECT_FLOAT_EQ(input->getAxis("Horizontal"), -0.25f);
    EXPECT_FLOAT_EQ(input->getAxis("Vertical"), 0.0f);
}

TEST_F(VirtualInputTest, AHeldAxisWinsOverWritesUntilReleased)
{
    input->holdAxis("Throttle", 0.5f);
    // A write during a hold is not lost: it is hidden behind 0.5 and shows again as -1 after the
    // release.
    input->setAxis("Throttle", -1.0f);
    frames(3);
    EXPECT_FLOAT_EQ(input->getAxis("Throttle"), 0.5f);
    input->releaseAxis("Throttle");
    EXPECT_FLOAT_EQ(input->getAxis("Throttle"), -1.0f);
    input->holdAxis("Throttle", 0.5f);
    input->holdAxis("Rudder", 0.5f);
    input->releaseAllAxes();
    EXPECT_FLOAT_EQ(input->getAxis("Throttle"), -1.0f);
    // Nothing was written to this axis before the hold, so releasing it uncovers the default of
    // zero.
    EXPECT_FLOAT_EQ(input->getAxis("Rudder"), 0.0f);
}

TEST_F(VirtualInputTest, AKeyIsDownForExactlyTheNextFrame)
{
    auto& watcher = engine.world().createObject("W").addComponent<KeyWatcher>();
    // This frame, before the press, accounts for the leading false in both recordings.
    frames(1);
    input->pressKey(Key::Escape);
    input->pressKey(digitKey(7));
    EXPECT_FALSE(input->keyDown(Key::Escape)); // not before the frame
    frames(3);
    EXPECT_EQ(watcher.escape, (std::vector<bool> { false, true, false, false }));
    EXPECT_EQ(watcher.seven, (std::vector<bool> { false, true, false, false }));
    // Digits end at 9. Anything beyond maps to Key::Count, which pressKey must accept without
    // effect.
    EXPECT_EQ(digitKey(10), Key::Count);
    input->pressKey(digitKey(10)); // ignored
}

TEST_F(VirtualInputTest, AButtonGoesDownForOneFrameAndStaysHeld)
{
    input->setButton("Fire", true);
    EXPECT_TRUE(input->button("Fire"));
    frames(1);
    // The edge belongs to the frame that follows setButton and can still be read after that frame
    // has run; the next frame clears it while the button stays held.
    EXPECT_TRUE(input->buttonDown("Fire"));
    frames(1);
    EXPECT_FALSE(input->buttonDown("Fire"));
    EXPECT_TRUE(input->button("Fire"));
    input->setButton("Fire", false);
    EXPECT_FALSE(input->button("Fire"));
}

} // namespace
} // namespace fg::test
