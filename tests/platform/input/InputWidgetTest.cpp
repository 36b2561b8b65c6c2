/*
 * Checks that on-screen widgets turn touches, device tilt and scrollbar moves into named axis
 * values. Each test places its widgets in the fixture's engine, feeds them through the UI or the
 * input service, and reads the outcome with getAxis, so the input service is the state that
 * widgets and checks share. Widgets that ramp or poll need frames to pass between the input and
 * the check. The closing test runs several of these widgets in an engine that has no such
 * services.
 */
#include "platform/ui/UiTestKit.h"

#include "platform/input/AxisTouchButton.h"
#include "platform/input/Joystick.h"
#include "platform/input/LeverAxis.h"
#include "platform/input/TiltInput.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"

namespace fg::test {
namespace {

constexpr float kFrame = 1.0f / 60;

class InputWidgetTest : public UiFixture {
protected:
    // Every frame has the same length, so a ramp can be worked out by hand as speed / 60 per
    // frame.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine.runFrame(kFrame);
        }
    }
};

TEST_F(InputWidgetTest, AJoystickWritesBothAxesWhileDraggedAndZeroOnRelease)
{
    Canvas& canvas = makeCanvas("Hud");
    // Deflection is measured from the stick's centre, not from where the finger landed: x = 225 is
    // 25 px right of 200, and 25 / 50 gives 0.5 on the first touch.
    auto& stick = place<Joystick>(canvas.object(), "Stick", { 100, 400 }, { 200, 200 }); // centre (200, 500)
    stick.range = 50.0f;
    auto& knob = engine.world().createObject("Knob", &stick.object()).addComponent<Image>();
    // A rest position other than zero shows that the drag is added to it: (3, 4) plus (25, -20) is
    // (28, -16), and release must bring back (3, 4).
    knob.position = { 3.0f, 4.0f };
    stick.knob = &knob.object();

    touch(TouchPhase::Down, { 225, 480 }, 4);
    EXPECT_FLOAT_EQ(input->getAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(input->getAxis("Vertical"), 0.4f); // 20 px up
    EXPECT_EQ(knob.position, glm::vec2(28.0f, -16.0f));
    // Each axis is clamped on its own. The offset is 100 px left and 90 px down; scaling the whole
    // vector to length 1 would give about -0.74 and -0.67 instead of -1 twice.
    touch(TouchPhase::Move, { 100, 590 }, 4); // past the range on both axes
    EXPECT_FLOAT_EQ(input->getAxis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(input->getAxis("Vertical"), -1.0f);
    touch(TouchPhase::Move, { 260, 500 }, 9); // another finger's move is not this stick's
    EXPECT_FLOAT_EQ(input->getAxis("Horizontal"), -1.0f);
    touch(TouchPhase::Up, { 100, 590 }, 4);
    EXPECT_FLOAT_EQ(input->getAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(input->getAxis("Vertical"), 0.0f);
    EXPECT_EQ(knob.position, glm::vec2(3.0f, 4.0f));
}

TEST_F(InputWidgetTest, AJoystickReleasesWhenSwitchedOffMidDrag)
{
    Canvas& canvas = makeCanvas("Hud");
    auto& stick = place<Joystick>(canvas.object(), "Stick", { 0, 0 }, { 100, 100 });
    touch(TouchPhase::Down, { 90, 50 });
    EXPECT_GT(input->getAxis("Horizontal"), 0.0f);
    // No Up follows, so switching the object off has to zero the axis itself; otherwise the last
    // deflection would stay in the service.
    stick.object().setActive(false);
    EXPECT_FLOAT_EQ(input->getAxis("Horizontal"), 0.0f);
}

TEST_F(InputWidgetTest, AnAxisTouchButtonRampsWhileHeldAndReturnsOnRelease)
{
    Canvas& canvas = makeCanvas("Hud");
    auto& right = place<AxisTouchButton>(canvas.object(), "Right", { 0, 0 }, { 100, 100 });
    right.axis = "Roll";
    right.value = 1.0f;
    right.responseSpeed = 3.0f; // 0.05 a frame
    right.returnSpeed = 6.0f; // 0.1 a frame
    engine.time().setTimeScale(0.0f); // a frozen game still takes input
    // The touch waits in the queue until a frame runs. The first of the ten frames must both
    // deliver it and take a step, for 10 × 0.05 to make 0.5.
    ui->queueTouch({ 1, TouchPhase::Down, { 50, 50 } });
    frames(10);
    EXPECT_NEAR(input->getAxis("Roll"), 0.5f, 1e-5f);
    frames(20); // reaches 1 and stays
    EXPECT_FLOAT_EQ(input->getAxis("Roll"), 1.0f);
    ui->queueTouch({ 1, TouchPhase::Up, { 50, 50 } });
    // Four steps back give 1 - 4 × 0.1 = 0.6. The ten after that would pass zero, so the return
    // has to stop there.
    frames(4);
    EXPECT_NEAR(input->getAxis("Roll"), 0.6f, 1e-5f);
    frames(10);
    EXPECT_FLOAT_EQ(input->getAxis("Roll"), 0.0f);
}

TEST_F(InputWidgetTest, TwoTouchButtonsShareAnAxis)
{
    Canvas& canvas = makeCanvas("Hud");
    // Neither button sets an axis name, so both write to the default one, and only the sign of
    // value tells them apart.
    auto& right = place<AxisTouchButton>(canvas.object(), "Right", { 200, 0 }, { 100, 100 });
    auto& left = place<AxisTouchButton>(canvas.object(), "Left", { 0, 0 }, { 100, 100 });
    right.value = 1.0f;
    left.value = -1.0f;
    touch(TouchPhase::Down, { 50, 50 }, 1); // left held
    frames(60);
    EXPECT_FLOAT_EQ(input->getAxis("Horizontal"), -1.0f); // the idle right button leaves it alone
    touch(TouchPhase::Up, { 50, 50 }, 1);
    touch(TouchPhase::Down, { 250, 50 }, 2);
    frames(60);
    EXPECT_FLOAT_EQ(input->getAxis("Horizontal"), 1.0f);
}

// The expected axis is degrees / 30, clamped to -1..1: -7.5 gives -0.25 and 80 gives 1.
struct TiltCase {
    float degrees;
    float axis;
};

class TiltInputTest : public InputWidgetTest, public ::testing::WithParamInterface<TiltCase> { };

TEST_P(TiltInputTest, DeviceTiltMapsToAClampedAxis)
{
    auto& tilt = engine.world().createObject("Tilt").addComponent<TiltInput>();
    tilt.fullTiltAngle = 30.0f;
    input->setDeviceTilt(GetParam().degrees);
    frames(1);
    EXPECT_FLOAT_EQ(input->getAxis("Horizontal"), GetParam().axis);
}

INSTANTIATE_TEST_SUITE_P(Angles, TiltInputTest,
    ::testing::Values(TiltCase { 0.0f, 0.0f }, TiltCase { 15.0f, 0.5f }, TiltCase { -7.5f, -0.25f },
        TiltCase { 30.0f, 1.0f }, TiltCase { 80.0f, 1.0f }, TiltCase { -200.0f, -1.0f }));

TEST_F(InputWidgetTest, WithoutASensorTheTiltKeysTilt)
{
    auto& tilt = engine.world().createObject("Tilt").addComponent<TiltInput>();
    tilt.fullTiltAngle = 0.0f; // no range at all: any tilt is full
    input->setTiltKeys(true, false);
    frames(1);
    EXPECT_FLOAT_EQ(input->getAxis("Horizontal"), -1.0f);
    // With a range of zero, a level device must still read 0, neither full tilt nor the outcome of
    // 0 / 0.
    input->setDeviceTilt(0.0f); // the sensor speaks: the keys no longer count
    frames(1);
    EXPECT_FLOAT_EQ(input->getAxis("Horizontal"), 0.0f);
    tilt.setEnabled(false);
    EXPECT_FLOAT_EQ(input->getAxis("Horizontal"), 0.0f);
}

TEST_F(InputWidgetTest, ALeverWritesTwiceTheBarValueLessOne)
{
    Canvas& canvas = makeCanvas("Hud");
    auto& bar = place<Scrollbar>(canvas.object(), "Lever", { 0, 0 }, { 40, 200 });
    // The lever shares the bar's object and maps 0..1 to -1..1: 2 × 0.75 - 1 = 0.5.
    auto& lever = bar.object().addComponent<LeverAxis>();
    lever.axis = "Throttle";
    EXPECT_FLOAT_EQ(input->getAxis("Throttle"), 0.0f); // nothing until the bar moves
    bar.setValue(0.75f);
    EXPECT_FLOAT_EQ(input->getAxis("Throttle"), 0.5f);
    bar.setValue(0.0f);
    EXPECT_FLOAT_EQ(input->getAxis("Throttle"), -1.0f);
    // A disabled lever stops following the bar but does not zero its axis, so the last value, -1,
    // outlives the bar's move to 1.
    lever.setEnabled(false);
    bar.setValue(1.0f);
    EXPECT_FLOAT_EQ(input->getAxis("Throttle"), -1.0f);
    lever.setEnabled(true);
    bar.setValue(0.5f);
    EXPECT_FLOAT_EQ(input->getAxis("Throttle"), 0.0f);
}

TEST_F(InputWidgetTest, InputWidgetsWithoutServicesDoNothing)
{
    Engine bare; // no UI or input services
    SceneObject& o = bare.world().createObject("Hud");
    o.addComponent<Canvas>();
    auto& bar = o.addComponent<Scrollbar>();
    o.addComponent<LeverAxis>();
    o.addComponent<TiltInput>();
    // Called directly, as this engine has no UI service to deliver a touch. Getting through these
    // calls without a crash is the main check.
    o.addComponent<AxisTouchButton>().touchDown({});
    bar.setValue(0.3f);
    bare.runFrame(kFrame);
    EXPECT_FLOAT_EQ(bar.value(), 0.3f);
}

} // namespace
} // namespace fg::test
