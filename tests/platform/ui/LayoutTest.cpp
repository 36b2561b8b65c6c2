/*
 * Checks the screen rectangles that widgets get from anchors, pivots, object scale and canvas
 * scale, and the scale a Canvas derives from the screen size. A parameterised test runs one panel
 * with a stretched child on three screens, comparing the direct computation with the result of the
 * layout pass. The tests after it take up object scale, unscaled canvases, unusable sizes and the
 * user's own scale factor.
 */
#include "UiTestKit.h"

#include "platform/ui/Image.h"

#include <limits>

namespace fg::test {
namespace {

struct LayoutCase {
    // Becomes the suffix of the generated test's name, so GoogleTest needs it to be unique and
    // free of spaces and punctuation.
    const char* name;
    glm::vec2 screen;
    ScreenRect corner; ///< a 200 x 100 panel pinned 20 px in from the bottom-right corner
    ScreenRect inset; ///< its child, stretched to the panel less 10 px each side
};

class LayoutTest : public UiFixture, public ::testing::WithParamInterface<LayoutCase> { };

// Tolerance in pixels. The tablet case scales by a rounded square root, so its rectangles cannot
// be compared exactly.
constexpr float kPx = 1e-3f;

void expectRect(const ScreenRect& got, const ScreenRect& want)
{
    EXPECT_NEAR(got.min.x, want.min.x, kPx);
    EXPECT_NEAR(got.min.y, want.min.y, kPx);
    EXPECT_NEAR(got.max.x, want.max.x, kPx);
    EXPECT_NEAR(got.max.y, want.max.y, kPx);
}

TEST_P(LayoutTest, AnchoredRectanglesFollowTheScreen)
{
    const LayoutCase& c = GetParam();
    Canvas& canvas = makeCanvas("Hud");
    SceneObject& panelObject = engine.world().createObject("Panel", &canvas.object());
    auto& panel = panelObject.addComponent<Image>();
    // Anchors and pivot at 1 tie the panel's bottom-right corner to the screen's. On the wide
    // screen, at scale 1.5, the right edge is 1920 - 30 = 1890 and the left edge 1890 - 300 =
    // 1590.
    panel.anchorMin = panel.anchorMax = panel.pivot = glm::vec2(1.0f);
    panel.position = { -20.0f, -20.0f };
    panel.rectSize = { 200.0f, 100.0f };
    auto& inset = engine.world().createObject("Inset", &panelObject).addComponent<Image>();
    // On stretched anchors the size is added to the parent's: 200 - 20 leaves 180, which is 10
    // less on each side.
    inset.rectSize = { -20.0f, -20.0f }; // default anchors: stretched over the parent

    ui->setScreenSize(c.screen.x, c.screen.y);
    expectRect(panel.resolveRect(c.screen.x, c.screen.y), c.corner);
    expectRect(inset.resolveRect(c.screen.x, c.screen.y), c.inset);
    // The layout pass the drawing and the hit tests use agrees with the direct computation.
    ui->refresh();
    expectRect(panel.screenRect(), c.corner);
    expectRect(inset.screenRect(), c.inset);
}

// Reference 1280 x 720, matched halfway between width and height: 1920 x 1080 scales by 1.5,
// 1024 x 768 by sqrt(0.8 * 1.0667) = 0.92376.
INSTANTIATE_TEST_SUITE_P(AspectRatios, LayoutTest,
    ::testing::Values(LayoutCase { "reference", { 1280, 720 }, { { 1060, 600 }, { 1260, 700 } },
                          { { 1070, 610 }, { 1250, 690 } } },
        LayoutCase { "wide16by9", { 1920, 1080 }, { { 1590, 900 }, { 1890, 1050 } },
            { { 1605, 915 }, { 1875, 1035 } } },
        LayoutCase { "tablet4by3", { 1024, 768 }, { { 820.7728f, 657.1488f }, { 1005.5248f, 749.5248f } },
            { { 830.0104f, 666.3864f }, { 996.2872f, 740.2872f } } }),
    [](const auto& info) { return std::string(info.param.name); });

using WidgetScaleTest = UiFixture;

TEST_F(WidgetScaleTest, TheObjectsScaleGrowsTheRectangleAboutItsPivotAndStretchedChildrenFollow)
{
    Canvas& canvas = makeCanvas("Hud");
    canvas.scaleWithScreen = false;
    auto& star = place<Image>(canvas.object(), "Star", { 125, 125 }, { 50, 50 });
    star.pivot = glm::vec2(0.5f); // placed by its centre
    auto& overlay = engine.world().createObject("Yellow", &star.object()).addComponent<Image>();
    star.transform().setLocalScale({ 1.4f, 1.4f, 1.0f });
    ui->setScreenSize(1280, 720);
    ui->refresh();
    // 50 scaled by 1.4 is 70, so the star reaches 35 to each side of its centre at 125.
    expectRect(star.screenRect(), { { 90, 90 }, { 160, 160 } });
    expectRect(overlay.screenRect(), star.screenRect());
    star.transform().setLocalScale({ -1.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f });
    ui->refresh();
    // A negative scale collapses the width onto the pivot instead of mirroring the widget, so both
    // x edges are 125.
    expectRect(star.screenRect(), { { 125, 100 }, { 125, 150 } }); // no width; NaN counts as 1
}

using CanvasScaleTest = UiFixture;

TEST_F(CanvasScaleTest, WithoutScalingOneReferencePixelIsOnePixel)
{
    Canvas& canvas = makeCanvas("Hud");
    canvas.scaleWithScreen = false;
    auto& w = place<Image>(canvas.object(), "Box", { 10, 20 }, { 30, 40 });
    // This screen is twice the reference size, so a scaling canvas would have doubled these
    // numbers.
    expectRect(w.resolveRect(2560, 1440), { { 10, 20 }, { 40, 60 } });
}

TEST_F(CanvasScaleTest, BadScreenOrReferenceSizesFallBackToScaleOne)
{
    Canvas& canvas = makeCanvas("Hud");
    // A zero width would otherwise give a scale of zero, and a zero reference size a division by
    // zero.
    EXPECT_FLOAT_EQ(canvas.scaleFor(0, 720), 1.0f);
    canvas.referenceResolution = { 0, 0 };
    EXPECT_FLOAT_EQ(canvas.scaleFor(1920, 1080), 1.0f);
}

TEST_F(CanvasScaleTest, TheUserScaleMultipliesTheScreenScaleWithinHalfToDouble)
{
    Canvas& canvas = makeCanvas("Hud");
    const float screen = canvas.scaleFor(1920, 1080);
    canvas.userScale = 1.3f;
    EXPECT_FLOAT_EQ(canvas.scaleFor(1920, 1080), 1.3f * screen);
    // Above the upper limit, so it counts as 2.
    canvas.userScale = 9.0f;
    EXPECT_FLOAT_EQ(canvas.scaleFor(1920, 1080), 2.0f * screen);
    // NaN counts as 1, leaving the screen scale unchanged.
    canvas.userScale = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(canvas.scaleFor(1920, 1080), screen);
    canvas.userScale = 0.9f;
    canvas.scaleWithScreen = false;
    // The user's factor still applies when screen scaling is off.
    EXPECT_FLOAT_EQ(canvas.scaleFor(1920, 1080), 0.9f);
}

} // namespace
} // namespace fg::test
