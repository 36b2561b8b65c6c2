/*
 * Checks the switcher that turns on one of three control schemes, joystick, tilt or buttons,
 * together with the tutorial zones that belong to it. The fixture gives each control and zone an
 * object of its own and wires them into the switcher; start() then runs the frame in which the
 * switcher picks buttons. Tests call the switcher's functions afterwards and compare the whole
 * scene through expectScheme(). The joystick base is left out of that comparison, because its
 * state depends on earlier schemes and not only on the current one.
 */
#include "aircraft/Contror_MangerForPlane.h"
#include "app/GameTypes.h"
#include "pilot/SkipTutorials.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSetup.h"
#include "platform/scene/World.h"
#include "state/PrefKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace fg {
namespace {

// The controls and tutorial zones of a mission, and its switcher, started by one frame.
class ControlSchemes : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllTypes(TypeRegistry::global());
        addInput(engine);
        // Keeps messages off the error stream while they are still captured for the tests. The
        // setting is static and outlives the fixture, so TearDown() restores it.
        Log::setStderr(false);
        tiltV = &object("TiltV").addComponent<TiltInput>();
        tiltH = &object("TiltH").addComponent<TiltInput>();
        joystick = &object("Joystick").addComponent<Joystick>();
        base = &object("JoystickBase");
        // Starts hidden, so that a test finding it shown knows that the joystick scheme did it.
        base->setActive(false);
        knob = &object("Knob").addComponent<Image>();
        buttons[0] = &object("Left").addComponent<AxisTouchButton>();
        buttons[1] = &object("Right").addComponent<AxisTouchButton>();
        buttonImages[0] = &object("LeftImage");
        buttonImages[1] = &object("RightImage");
        buttonZone = &object("ButtonZone");
        joystickZone = &object("JoystickZone");
        tiltZone = &object("TiltZone");
        common[0] = &object("Welcome");
        common[1] = &object("Landing");
        skip = &object("Skip").addComponent<SkipTutorials>();

        switcher = &object("Controls").addComponent<Contror_MangerForPlane>();
        switcher->TiltSteerInputV = tiltV;
        switcher->TiltSteerInputH = tiltH;
        switcher->Joystick_Script = joystick;
        switcher->JoysticBase_img = base;
        switcher->Joystick_image = knob;
        switcher->Axisbuttons = { buttons[0], buttons[1] };
        switcher->Buttons_img = { buttonImages[0], buttonImages[1] };
        switcher->Button_Trigger = buttonZone;
        switcher->Joystick_Triggers = joystickZone;
        switcher->Tilt_Triggers = tiltZone;
        switcher->AllTrigger_Obj = { common[0], common[1] };
        switcher->SkipManager_Script = skip;
    }

    void TearDown() override { Log::setStderr(true); }

    SceneObject& object(const std::string& name) { return engine.world().createObject(name); }

    void start()
    {
        // Drops messages left by earlier work, so a later search finds only what this start or the
        // calls after it logged.
        Log::clearCaptured();
        engine.runFrame(1.0f / 60.0f);
    }

    /// The controls of `scheme` (1 joystick, 2 tilt, 3 buttons) are the ones on, and only its zone
    /// shows, and only when tutorials are on.
    void expectScheme(int scheme, bool tutorials)
    {
        EXPECT_EQ(joystick->enabled(), scheme == 1);
        EXPECT_EQ(knob->enabled(), scheme == 1);
        EXPECT_EQ(tiltV->enabled(), scheme == 2);
        EXPECT_EQ(tiltH->enabled(), scheme == 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(buttons[i]->enabled(), scheme == 3);
            EXPECT_EQ(buttonImages[i]->activeSelf(), scheme == 3);
            // The common zones follow the tutorials alone, whichever scheme is on.
            EXPECT_EQ(common[i]->activeSelf(), tutorials);
        }
        EXPECT_EQ(joystickZone->activeSelf(), scheme == 1 && tutorials);
        EXPECT_EQ(tiltZone->activeSelf(), scheme == 2 && tutorials);
        EXPECT_EQ(buttonZone->activeSelf(), scheme == 3 && tutorials);
    }

    Engine engine;
    TiltInput* tiltV = nullptr;
    TiltInput* tiltH = nullptr;
    Joystick* joystick = nullptr;
    SceneObject* base = nullptr;
    Image* knob = nullptr;
    AxisTouchButton* buttons[2] = {};
    SceneObject* buttonImages[2] = {};
    SceneObject* buttonZone = nullptr;
    SceneObject* joystickZone = nullptr;
    SceneObject* tiltZone = nullptr;
    SceneObject* common[2] = {};
    SkipTutorials* skip = nullptr;
    Contror_MangerForPlane* switcher = nullptr;
};

TEST_F(ControlSchemes, EveryMissionStartsWithButtonsWhateverTheMenuStored)
{
    // Stores tilt, which differs from the expected 3, so the check below proves that the start
    // overwrote it.
    engine.prefs().setInt(PrefKeys::kControl, 2);
    start();
    EXPECT_EQ(engine.prefs().getInt(PrefKeys::kControl), 3);
    expectScheme(3, true);
    EXPECT_FALSE(base->activeSelf());
    EXPECT_TRUE(Log::capturedContains("Buttons Enabled"));
}

// Two separate ways to have no tutorials: the player skipped them through SkipTutorials, or the
// mission sets DoNotShow_Tutorials. Either one alone must hide the zones.
enum class Tutorials { On, Skipped, NotInThisMission };

class SchemeTable : public ControlSchemes,
                    public ::testing::WithParamInterface<std::tuple<int, Tutorials>> { };

TEST_P(SchemeTable, ShowsTheSchemesControlsAndItsZoneOnlyWithTutorials)
{
    const auto [scheme, tutorials] = GetParam();
    start();
    if (tutorials == Tutorials::Skipped) {
        skip->Skip_Func();
    }
    // Set after the start, so the scheme function has to consult the flag when it is called. The
    // zones shown by the start must then be hidden again.
    switcher->DoNotShow_Tutorials = tutorials == Tutorials::NotInThisMission;
    // Indexed by scheme number; schemes begin at 1, so entry 0 only fills the gap.
    const char* expectedLog[] = { "", "Joystick Enabled", "Tilt Enabled", "Buttons Enabled" };
    // The start has already logged the buttons message, which would otherwise satisfy the check
    // for scheme 3 by itself.
    Log::clearCaptured();
    switch (scheme) {
    case 1:
        switcher->JoyStickControls_Function();
        break;
    case 2:
        switcher->TiltControls_Function();
        break;
    default:
        switcher->ButtonControls_Function();
        break;
    }
    expectScheme(scheme, tutorials == Tutorials::On);
    EXPECT_EQ(base->activeSelf(), scheme == 1);
    EXPECT_TRUE(Log::capturedContains(expectedLog[scheme]));
    // Still the 3 written by the start, even after choosing joystick or tilt.
    EXPECT_EQ(engine.prefs().getInt(PrefKeys::kControl), 3); // the operations store nothing
}

// Three schemes times three tutorial settings make nine tests.
INSTANTIATE_TEST_SUITE_P(Table, SchemeTable,
    ::testing::Combine(::testing::Values(1, 2, 3),
        ::testing::Values(Tutorials::On, Tutorials::Skipped, Tutorials::NotInThisMission)));

// Choosing the joystick shows the base, but neither of the other schemes hides it again. This is
// why expectScheme() does not look at it.
TEST_F(ControlSchemes, TheJoystickBaseStaysShownAfterLeavingTheJoystick)
{
    start();
    switcher->JoyStickControls_Function();
    switcher->TiltControls_Function();
    expectScheme(2, true);
    EXPECT_TRUE(base->activeSelf());
    switcher->ButtonControls_Function();
    EXPECT_TRUE(base->activeSelf());
}

TEST_F(ControlSchemes, ASchemeEndsAPause)
{
    start();
    switcher->Pause();
    // A pause is a time scale of zero, so a scheme chosen from a paused game has to set it back to
    // 1 for play to go on.
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    switcher->TiltControls_Function();
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

TEST_F(ControlSchemes, SkipTutorialsHidesTheCommonZonesOnly)
{
    start();
    switcher->Skip_Tutorials();
    EXPECT_FALSE(common[0]->activeSelf());
    EXPECT_FALSE(common[1]->activeSelf());
    // The zone of the current scheme stays: this function clears the common list and nothing else.
    EXPECT_TRUE(buttonZone->activeSelf());
}

TEST_F(ControlSchemes, MissingReferencesAreSkipped)
{
    // Covers both kinds of gap, single references set to null and null entries at the end of
    // lists. They are made before start(), so the start itself has to cope with them too.
    switcher->TiltSteerInputV = nullptr;
    switcher->Joystick_Script = nullptr;
    switcher->JoysticBase_img = nullptr;
    switcher->SkipManager_Script = nullptr;
    switcher->Axisbuttons.push_back(nullptr);
    switcher->AllTrigger_Obj.push_back(nullptr);
    start();
    switcher->JoyStickControls_Function();
    // Checks only what is still wired. The switcher can no longer reach the joystick or one tilt
    // input, so expectScheme() would not fit here.
    EXPECT_TRUE(knob->enabled());
    EXPECT_TRUE(joystickZone->activeSelf());
}

} // namespace
} // namespace fg
