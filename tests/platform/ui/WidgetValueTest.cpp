/*
 * Checks that UI widgets keep their values in range whichever way they are written: an image's
 * fill through its setter and its reflected field, a slider and a scrollbar through touches and
 * scrollTo. The drag tests place a widget at known pixels on a canvas, send touch phases in order
 * and read the value after them, so a later check depends on the drag state and value that earlier
 * touches left.
 */
#include "UiTestKit.h"

#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

#include <cmath>
#include <limits>

namespace fg::test {
namespace {

struct FillCase {
    float written;
    float stored;
};

class ImageFillTest : public UiFixture, public ::testing::WithParamInterface<FillCase> { };

TEST_P(ImageFillTest, FillIsClampedOnEveryWrite)
{
    auto& image = engine.world().createObject("Bar").addComponent<Image>();
    image.setFill(GetParam().written);
    EXPECT_FLOAT_EQ(image.fill(), GetParam().stored);
    // 0.5 is none of the stored results, so the reflected write below cannot pass on what the
    // first setFill left behind.
    image.setFill(0.5f);
    ASSERT_TRUE(image.type().field("fill")->set(image, Value(GetParam().written)));
    EXPECT_FLOAT_EQ(image.fill(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Values, ImageFillTest,
    ::testing::Values(FillCase { -0.5f, 0.0f }, FillCase { 0.3f, 0.3f }, FillCase { 1.0f, 1.0f },
        FillCase { 2.0f, 1.0f }, FillCase { std::numeric_limits<float>::quiet_NaN(), 0.0f }));

class DragTest : public UiFixture { };

TEST_F(DragTest, ASliderDragSetsTheValueFromThePointer)
{
    Canvas& canvas = makeCanvas("Hud");
    auto& s = place<Slider>(canvas.object(), "Volume", { 100, 0 }, { 200, 40 });
    s.setMin(10.0f);
    s.setMax(20.0f);
    // The bar spans x 100 to 300, so 150 is a quarter of the way: 10 + 0.25 * 10 = 12.5.
    touch(TouchPhase::Down, { 150, 20 });
    EXPECT_FLOAT_EQ(s.value(), 12.5f);
    touch(TouchPhase::Move, { 250, 400 }); // off the bar: the drag goes on
    EXPECT_FLOAT_EQ(s.value(), 17.5f);
    touch(TouchPhase::Move, { 900, 20 });
    EXPECT_FLOAT_EQ(s.value(), 20.0f);
    touch(TouchPhase::Up, { 900, 20 });
    s.interactable = false;
    tap({ 150, 20 });
    EXPECT_FLOAT_EQ(s.value(), 20.0f);
    // A slider that is not interactable refuses scrollTo as well as touches, and says so by
    // returning false.
    EXPECT_FALSE(UiSystem::scrollTo(s, 11.0f));
}

TEST_F(DragTest, AScrollbarHandleIsDraggedFromWhereItWasGrabbed)
{
    Canvas& canvas = makeCanvas("Hud");
    // A vertical lever 200 px long with a 40 px handle: 160 px of travel, value 0 at the bottom.
    auto& bar = place<Scrollbar>(canvas.object(), "Lever", { 0, 0 }, { 40, 200 });
    bar.direction = SlideDirection::BottomToTop;
    bar.setHandleSize(0.2f);
    ui->refresh();
    touch(TouchPhase::Down, { 20, 170 }); // on the handle (180..200), 10 px above its centre
    EXPECT_FLOAT_EQ(bar.value(), 0.0f);
    // The grab offset is kept, so 80 of the 160 px of travel give 0.5 and the handle now covers y
    // 80..120.
    touch(TouchPhase::Move, { 20, 90 }); // 80 px up
    EXPECT_FLOAT_EQ(bar.value(), 0.5f);
    touch(TouchPhase::Up, { 20, 90 });
    touch(TouchPhase::Down, { 20, 20 }); // beside the handle: its centre jumps under the pointer
    EXPECT_FLOAT_EQ(bar.value(), 1.0f);
    const ScreenRect handle = bar.handleRect();
    EXPECT_NEAR(handle.min.y, 0.0f, 1e-3f);
    EXPECT_NEAR(handle.max.y, 40.0f, 1e-3f);
    EXPECT_TRUE(UiSystem::scrollTo(bar, 0.25f));
    EXPECT_FLOAT_EQ(bar.value(), 0.25f);
}

} // namespace
} // namespace fg::test
