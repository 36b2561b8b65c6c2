#include "platform/anim/TweenPlayer.h"
#include "platform/anim/Easing.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace fg::test {
namespace {

using nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;

// A star that grows from 1 to 2 over 1 s after a 0.5 s delay, and pales over 0.5 s.
class TweenPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        player.setTweens(json::parse(R"([
            {"id": "Grow", "property": "scale", "from": 1, "to": 2, "duration": 1, "delay": 0.5},
            {"id": "Pale", "property": "color", "to": [1, 1, 1, 0.5], "duration": 0.5, "target": "Icon"},
            {"id": "Fade", "property": "alpha", "to": 0, "duration": 0.5, "target": "Icon"},
            {"id": "Pop", "property": "position", "to": [0, 3, 0], "duration": 0.5, "ease": "easeOut"},
            {"id": "Slide", "property": "position", "to": [40, 20, 0], "duration": 0.5, "target": "Icon"}])"));
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine.runFrame(kFrame);
        }
    }
    float scale() const { return star.transform().localScale().x; }

    Engine engine;
    SceneObject& star = engine.world().createObject("Star");
    SceneObject& icon = engine.world().createObject("Icon", &star);
    TweenPlayer& player = star.addComponent<TweenPlayer>();
};

TEST_F(TweenPlayerTest, ValuesFollowDelayDurationAndEase)
{
    player.play("Grow");
    player.play("Pop");
    frames(15); // 0.25 s: Grow still waits; Pop is halfway, eased out to 3/4 of the way
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_NEAR(star.transform().localPosition().y, 2.25f, 1e-3f);
    EXPECT_TRUE(player.isPlaying("Grow"));
    frames(30); // 0.75 s: a quarter into Grow
    EXPECT_NEAR(scale(), 1.25f, 1e-3f);
    frames(45); // 1.5 s
    EXPECT_FLOAT_EQ(scale(), 2.0f);
    EXPECT_TRUE(player.isFinished("Grow"));
    EXPECT_FALSE(player.isPlaying("Grow"));
}

TEST_F(TweenPlayerTest, AskingAgainWhilePlayingOrAfterTheEndDoesNothingNew)
{
    player.play("Grow");
    frames(60); // halfway
    player.play("Grow");
    EXPECT_NEAR(scale(), 1.5f, 1e-3f);
    frames(1);
    EXPECT_GT(scale(), 1.5f); // went on, did not start over
    frames(60);
    EXPECT_TRUE(player.isFinished("Grow"));
    star.transform().setLocalScale(glm::vec3(1.0f));
    for (int i = 0; i < 90; ++i) { // a clock asking every frame
        player.play("Grow");
        frames(1);
    }
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    player.rewind("Grow");
    player.play("Grow");
    frames(90);
    EXPECT_FLOAT_EQ(scale(), 2.0f);
}

TEST_F(TweenPlayerTest, RunsInRealTimeOnAFrozenGame)
{
    engine.time().setTimeScale(0.0f);
    player.play("Grow");
    frames(90);
    EXPECT_FLOAT_EQ(scale(), 2.0f);
}

TEST_F(TweenPlayerTest, WidgetTargetGetsColourAndPositionThroughItsFields)
{
    auto& image = icon.addComponent<Image>();
    image.color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    player.play("Pale");
    player.play("Slide");
    frames(15);
    EXPECT_NEAR(image.color.y, 0.5f, 1e-3f);
    EXPECT_NEAR(image.color.w, 0.75f, 1e-3f);
    frames(15);
    EXPECT_EQ(image.color, Color(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_EQ(image.position, glm::vec2(40.0f, 20.0f));
    EXPECT_EQ(icon.transform().localPosition(), glm::vec3(0.0f));
}

TEST_F(TweenPlayerTest, ColourOfARendererChangesOnlyItsOwnMaterial)
{
    auto gold = std::make_shared<Material>();
    gold->name = "Gold";
    engine.world().materials()["Gold"] = gold;
    auto& renderer = icon.addComponent<MeshRenderer>();
    renderer.material = "Gold";
    player.play("Fade");
    frames(30);
    EXPECT_FLOAT_EQ(renderer.drawMaterial()->color.w, 0.0f);
    EXPECT_FLOAT_EQ(renderer.drawMaterial()->color.x, 1.0f);
    EXPECT_FLOAT_EQ(engine.world().material("Gold")->color.w, 1.0f);
}

TEST_F(TweenPlayerTest, UnknownIdAndBrokenEntryAreReported)
{
    Log::clearCaptured();
    player.setTweens(json::parse(R"([{"id": "Spin", "property": "size", "to": 1},
                                     {"id": "Grow", "property": "scale", "to": 3, "duration": 0}])"));
    player.play("Spin");
    player.play("Grow");
    frames(1);
    EXPECT_TRUE(Log::capturedContains("TweenPlayer /Star: tweens[0]: 'Spin': \"property\" must be"));
    EXPECT_TRUE(Log::capturedContains("there is no tween 'Spin'"));
    EXPECT_FLOAT_EQ(scale(), 3.0f); // the good entry still plays; 0 s snaps
}

class EasingEndsTest : public ::testing::TestWithParam<Ease> { };

TEST_P(EasingEndsTest, StartsAtZeroAndEndsAtOne)
{
    EXPECT_NEAR(Easing::apply(GetParam(), 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(Easing::apply(GetParam(), 1.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(Easing::apply(GetParam(), 7.0f), 1.0f, 1e-5f); // clamped
}

INSTANTIATE_TEST_SUITE_P(Eases, EasingEndsTest,
    ::testing::Values(Ease::Linear, Ease::EaseIn, Ease::EaseOut, Ease::EaseInOut, Ease::EaseInBack,
        Ease::EaseOutBack, Ease::EaseOutBounce, Ease::EaseOutElastic));

} // namespace
} // namespace fg::test
