/*
 * Steps the ambient animators through fixed 60 Hz frames and compares rotation, position, texture
 * offset or emission keyword with worked values. The Animators fixture owns the engine, and its
 * frames() sets the time scale before running, so a scale of 0 plays a paused game. Tables cover
 * spinning, scrolling and blinking; single tests look at whether a change lands on a renderer's
 * own material copy or on the shared one.
 */
#include "ambient/AnimateTexturesByTovik.h"
#include "ambient/Fan_rotation.h"
#include "ambient/Rotor_Rotation.h"
#include "ambient/SeaObj_PingPong.h"
#include "ambient/Torus_rotate.h"
#include "ambient/WingRotate.h"
#include "ambient/scrollUv.h"
#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace fg {
namespace {

// A fixed step turns frame counts into times: 15 frames are 0.25 s, 30 are 0.5 s.
constexpr float kFrame = 1.0f / 60.0f;

class Animators : public ::testing::Test {
protected:
    void SetUp() override { registerAllTypes(TypeRegistry::global()); }

    // The time scale stays in the engine after the call. A later call without a second argument
    // puts it back to 1, which is how a test resumes after a pause.
    void frames(int n, float timeScale = 1.0f)
    {
        engine.time().setTimeScale(timeScale);
        for (int i = 0; i < n; ++i) {
            engine.runFrame(kFrame);
        }
    }

    SceneObject& object(const char* name) { return engine.world().createObject(name); }

    Engine engine;
};

// How far each spinner turns its object about local z in 30 frames (half a second at 60 Hz).
struct SpinCase {
    const char* name;
    std::function<SceneObject*(SceneObject&)> attach; ///< adds the spinner, returns what turns
    float timeScale;
    float degrees;
};

class Spin : public Animators, public ::testing::WithParamInterface<SpinCase> { };

TEST_P(Spin, TurnsAboutLocalZByItsRate)
{
    const SpinCase& c = GetParam();
    SceneObject& host = object("Host");
    SceneObject* turned = c.attach(host);
    frames(30, c.timeScale);
    const glm::quat expected = glm::angleAxis(glm::radians(c.degrees), glm::vec3(0, 0, 1));
    // A quaternion and its negative are the same turn, so the absolute dot product is compared
    // with 1. The tolerance of 1e-4 lets an error of about 1.6 degrees through.
    EXPECT_NEAR(std::abs(glm::dot(turned->transform().localRotation(), expected)), 1.0f, 1e-4f)
        << "turned to " << glm::degrees(glm::angle(turned->transform().localRotation()));
}

SceneObject* addFan(SceneObject& o)
{
    o.addComponent<Fan_rotation>();
    return &o;
}
SceneObject* addTorus(SceneObject& o)
{
    o.addComponent<Torus_rotate>();
    return &o;
}
// The component sits on the host but turns the child, so the child is returned for measuring.
SceneObject* addRotor(SceneObject& o)
{
    SceneObject& blades = o.world().createObject("Blades", &o);
    o.addComponent<Rotor_Rotation>().Rotor = &blades;
    return &blades;
}
SceneObject* addWing(SceneObject& o)
{
    // Speed counts degrees per frame, not per second: 3 over 30 frames is 90. That is why the
    // WingPaused row also expects 90 at a time scale of 0.
    o.addComponent<WingRotate>().Speed = 3.0f;
    return &o;
}

// The fan and torus rows amount to 60 degrees a second: 30 in half a second, and 15 for the fan at
// half the time scale.
INSTANTIATE_TEST_SUITE_P(Ambient, Spin,
    ::testing::Values(SpinCase { "Fan", addFan, 1.0f, 30.0f }, SpinCase { "FanPaused", addFan, 0.0f, 0.0f },
        SpinCase { "FanHalfSpeed", addFan, 0.5f, 15.0f }, SpinCase { "Torus", addTorus, 1.0f, 30.0f },
        SpinCase { "TorusPaused", addTorus, 0.0f, 0.0f },
        // 2000 degrees a second: 1000 in half a second, 280 past two and a half turns.
        SpinCase { "Rotor", addRotor, 1.0f, 1000.0f }, SpinCase { "RotorPaused", addRotor, 0.0f, 0.0f },
        SpinCase { "Wing", addWing, 1.0f, 90.0f }, SpinCase { "WingPaused", addWing, 0.0f, 90.0f }),
    [](const auto& info) { return std::string(info.param.name); });

struct PingPongCase {
    float t;
    float p;
};

class PingPong : public ::testing::TestWithParam<PingPongCase> { };

TEST_P(PingPong, RisesToOneAndFallsBackWithPeriodTwo)
{
    EXPECT_NEAR(SeaObj_PingPong::pingPong(GetParam().t, 1.0f), GetParam().p, 1e-5f);
}

// With length 1 the period is 2. For 3.25 the remainder is 1.25, which lies 0.25 past the peak and
// gives 0.75. For -0.5 the remainder is lifted to 1.5 and gives 0.5, so the wave carries on evenly
// below zero.
INSTANTIATE_TEST_SUITE_P(Ambient, PingPong,
    ::testing::Values(PingPongCase { 0.0f, 0.0f }, PingPongCase { 0.25f, 0.25f }, PingPongCase { 1.0f, 1.0f },
        PingPongCase { 1.5f, 0.5f }, PingPongCase { 2.0f, 0.0f }, PingPongCase { 3.25f, 0.75f },
        PingPongCase { -0.5f, 0.5f }));

TEST(PingPongExact, EqualsTheRemainderOfFmodToTheBitForEveryLength)
{
    // fmod keeps the sign of t, so a negative remainder is moved up by one period before folding.
    // For t = -3.3 and length 1: -1.3 becomes 0.7, and 1 - |0.7 - 1| is 0.7.
    const auto reference = [](float t, float length) {
        const float period = 2.0f * length;
        float r = std::fmod(t, period);
        r = r < 0.0f ? r + period : r;
        return length - std::abs(r - length);
    };
    // Powers of two (the quick path) and others, small, huge and negative times.
    for (float length : { 1.0f, 0.5f, 0.125f, 4.0f, 1024.0f, 0.3f, 1.7f }) {
        // The times include negative zero, a subnormal and values near the float limit, where a
        // shortcut through integers or plain division could part from fmod.
        for (float t : { 0.0f, -0.0f, 1e-40f, 0.37f, 1.0f, 2.0f, -3.3f, 123.456f, 4096.001f, -7e6f, 1.5e20f,
                 -3.4e38f, 3.4e38f }) {
            const float got = SeaObj_PingPong::pingPong(t, length);
            const float want = reference(t, length);
            // Comparing bits also tells -0.0 from 0.0, which == would treat as equal.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want))
                << "t " << t << " length " << length;
        }
    }
}

TEST_F(Animators, SeaObjectsBobInPhaseFromTheElapsedTimeAndHoldStillWhilePaused)
{
    SceneObject& buoy = object("Buoy");
    SceneObject& boat = object("Boat");
    for (SceneObject* o : { &buoy, &boat }) {
        auto& bob = o->addComponent<SeaObj_PingPong>();
        // var1 and var2 are the two ends of the swing, so y itself reads as the phase from 0 to 1.
        bob.var1 = { 0, 0, 0 };
        bob.var2 = { 0, 1, 0 };
    }
    frames(15); // 0.25 s: 2 swings a second puts both half-way up
    EXPECT_NEAR(buoy.transform().localPosition().y, 0.5f, 1e-3f);
    // Exact equality is meant: both positions must follow from the same elapsed time, not from
    // sums kept by each object.
    EXPECT_EQ(buoy.transform().localPosition(), boat.transform().localPosition());
    // The paused frames must add no time. The next 15 then reach 0.5 s, phase 1 at the top, and 30
    // more reach 1 s, phase 2 and back at the bottom.
    frames(15, 0.0f);
    EXPECT_NEAR(buoy.transform().localPosition().y, 0.5f, 1e-3f);
    frames(15);
    EXPECT_NEAR(buoy.transform().localPosition().y, 1.0f, 1e-3f);
    frames(30);
    EXPECT_NEAR(buoy.transform().localPosition().y, 0.0f, 1e-3f);
}

// The texture animator after 30 frames (0.5 s) with scroll speed 0.5.
struct ScrollCase {
    const char* name;
    bool horizontal;
    bool vertical;
    bool invert;
    float timeScale;
    glm::vec2 offset;
};

class Scroll : public Animators, public ::testing::WithParamInterface<ScrollCase> { };

TEST_P(Scroll, SetsTheMainTextureOffsetFromTheElapsedTime)
{
    const ScrollCase& c = GetParam();
    SceneObject& water = object("Water");
    MeshRenderer& renderer = water.addComponent<MeshRenderer>();
    auto& anim = water.addComponent<AnimateTexturesByTovik>();
    anim.ScrollHorizontally = c.horizontal;
    anim.ScrollVertically = c.vertical;
    anim.Invert = c.invert;
    frames(30, c.timeScale);
    // A renderer with no material to draw counts as an offset of zero, so rows where nothing moves
    // don't depend on one being there.
    const glm::vec2 offset
        = renderer.drawMaterial() ? renderer.drawMaterial()->textureOffset : glm::vec2(0.0f);
    EXPECT_NEAR(offset.x, c.offset.x, 1e-4f);
    EXPECT_NEAR(offset.y, c.offset.y, 1e-4f);
}

// Half a second at speed 0.5 gives 0.25, and Invert turns the sign. With both directions on,
// vertical wins and the horizontal part is zero instead of the two adding up.
INSTANTIATE_TEST_SUITE_P(Ambient, Scroll,
    ::testing::Values(ScrollCase { "Horizontal", true, false, false, 1.0f, { 0.25f, 0.0f } },
        ScrollCase { "Vertical", false, true, false, 1.0f, { 0.0f, 0.25f } },
        ScrollCase { "Inverted", true, false, true, 1.0f, { -0.25f, 0.0f } },
        ScrollCase { "BothShowOnlyVertical", true, true, false, 1.0f, { 0.0f, 0.25f } },
        ScrollCase { "Paused", true, false, false, 0.0f, { 0.0f, 0.0f } },
        ScrollCase { "Neither", false, false, false, 1.0f, { 0.0f, 0.0f } }),
    [](const auto& info) { return std::string(info.param.name); });

// The number of emission toggles in 30 frames for a blink period, at a time scale.
struct BlinkCase {
    const char* name;
    float period;
    float timeScale;
    int toggles;
};

class Blink : public Animators, public ::testing::WithParamInterface<BlinkCase> { };

TEST_P(Blink, TogglesTheEmissionEachPeriod)
{
    const BlinkCase& c = GetParam();
    SceneObject& light = object("Light");
    MeshRenderer& renderer = light.addComponent<MeshRenderer>();
    auto& anim = light.addComponent<AnimateTexturesByTovik>();
    anim.OnOff = true;
    anim.OnOffSpeed = c.period;
    // The keyword has to be read after each single frame, so the loop runs the engine itself and
    // sets the scale here instead of calling frames().
    engine.time().setTimeScale(c.timeScale);
    int toggles = 0;
    bool lit = false;
    for (int i = 0; i < 30; ++i) {
        engine.runFrame(kFrame);
        const bool now = renderer.drawMaterial()->isKeywordEnabled(AnimateTexturesByTovik::kEmissionKeyword);
        // Each change counts, on as well as off, starting from unlit. A period of 0 changes on
        // each frame and so gives 30.
        toggles += now != lit ? 1 : 0;
        lit = now;
    }
    EXPECT_EQ(toggles, c.toggles);
}

INSTANTIATE_TEST_SUITE_P(Ambient, Blink,
    ::testing::Values(BlinkCase { "EveryFrame", 0.0f, 1.0f, 30 },
        // 0.09 s is reached on every sixth frame: five toggles in half a second.
        BlinkCase { "EverySixFrames", 0.09f, 1.0f, 5 }, BlinkCase { "Paused", 0.09f, 0.0f, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Animators, BlinkingOneLightLeavesTheOthersOfItsMaterialAlone)
{
    auto material = std::make_shared<Material>();
    material->name = "Lamp";
    // Both renderers refer to this one entry by name. Setting the keyword on the entry itself
    // would light the steady lamp too, so the blinking one has to draw a copy.
    engine.world().materials()["Lamp"] = material;
    SceneObject& blinking = object("Blinking");
    blinking.addComponent<MeshRenderer>().material = "Lamp";
    blinking.addComponent<AnimateTexturesByTovik>().OnOff = true;
    SceneObject& steady = object("Steady");
    MeshRenderer& steadyRenderer = steady.addComponent<MeshRenderer>();
    steadyRenderer.material = "Lamp";
    frames(1);
    EXPECT_TRUE(blinking.getComponent<MeshRenderer>()->drawMaterial()->isKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(steadyRenderer.drawMaterial()->isKeywordEnabled("_EMISSION"));
}

TEST_F(Animators, AMaterialIndexBeyondTheRenderersOneWarnsOnceAndAnimatesNothing)
{
    // The captured log is shared by the whole process, so lines left by earlier tests would spoil
    // the count below.
    Log::clearCaptured();
    SceneObject& sign = object("Sign");
    MeshRenderer& renderer = sign.addComponent<MeshRenderer>();
    auto& anim = sign.addComponent<AnimateTexturesByTovik>();
    anim.MaterialIndex = 2;
    anim.ScrollHorizontally = true;
    // Several frames are needed to tell one warning from a warning on each frame.
    frames(5);
    // No copy of the material may be made either when the index matches nothing.
    EXPECT_FALSE(renderer.hasInstanceMaterial());
    int warnings = 0;
    for (const std::string& line : Log::captured()) {
        warnings += line.find("MaterialIndex 2") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(Animators, ScrollUvAccumulatesScaledTimeOnTheRenderersOwnCopy)
{
    SceneObject& river = object("River");
    MeshRenderer& renderer = river.addComponent<MeshRenderer>();
    auto& scroll = river.addComponent<scrollUv>();
    scroll.uvAnimationRate = { 0.4f, -0.2f, 1.0f };
    frames(30);
    // Paused frames add nothing, so the rates apply to 0.5 s: 0.4 gives 0.2 and -0.2 gives -0.1.
    // The z part reaches 0.5 in uvOffset only, as a texture offset has two components.
    frames(30, 0.0f);
    ASSERT_TRUE(renderer.hasInstanceMaterial());
    EXPECT_NEAR(renderer.drawMaterial()->textureOffset.x, 0.2f, 1e-4f);
    EXPECT_NEAR(renderer.drawMaterial()->textureOffset.y, -0.1f, 1e-4f);
    EXPECT_NEAR(scroll.uvOffset.z, 0.5f, 1e-4f);
}

TEST_F(Animators, ScrollUvOnASharedMaterialMovesItForEveryone)
{
    auto material = std::make_shared<Material>();
    engine.world().materials()["Sea"] = material;
    SceneObject& sea = object("Sea");
    sea.addComponent<MeshRenderer>().material = "Sea";
    SceneObject& shore = object("Shore");
    shore.addComponent<MeshRenderer>().material = "Sea";
    auto& scroll = sea.addComponent<scrollUv>();
    // Naming the material makes the scroll write to the shared entry, unlike the test above, where
    // mat is left alone and the renderer gets its own copy.
    scroll.mat = "Sea";
    frames(60);
    EXPECT_NEAR(material->textureOffset.x, 1.0f, 1e-3f);
    // The same pointer shows that Shore draws the shared material itself, so it moves along.
    EXPECT_EQ(shore.getComponent<MeshRenderer>()->drawMaterial(), material.get());
}

TEST_F(Animators, ScrollUvWithAnotherTextureNameMovesNothing)
{
    SceneObject& river = object("River");
    MeshRenderer& renderer = river.addComponent<MeshRenderer>();
    // Only the texture name differs from the defaults, so the zero offset below has to come from
    // that name.
    river.addComponent<scrollUv>().textureName = "_BumpMap";
    frames(30);
    EXPECT_EQ(renderer.drawMaterial()->textureOffset, glm::vec2(0.0f));
}

} // namespace
} // namespace fg
