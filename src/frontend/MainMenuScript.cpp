/*
 * Runs the menu: it switches screens, stores settings, takes the choice of plane or vehicle and
 * starts loading a scene. Button handlers receive a number and switch on it, and `showScreen` or
 * the handler itself records the visible screen in `currentState`, which `update` reads to decide
 * what the back key does. Choices leave the menu through preferences: `kLoadLevel` holds the scene
 * to load, and both loading paths read it back when they start the load. The plane screens load
 * through a chain of timed captions that ends in `delays`, while the showroom loads at once.
 * References that resolve to nothing are skipped by the small text and fill helpers below.
 */
#include "frontend/MainMenuScript.h"

#include "platform/anim/Animator.h"
#include "platform/anim/TweenPlayer.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "state/PrefKeys.h"
#include "state/ProgressRules.h"

#include <charconv>

namespace fg {
namespace {

// Quality presets of the three quality buttons, lowest first.
constexpr int kLowQualityLevel = 1;
constexpr int kMediumQualityLevel = 3;
constexpr int kHighQualityLevel = 5;

// Control schemes of the "control" key.
constexpr int kJoystickScheme = 1;
constexpr int kTiltScheme = 2;
constexpr int kButtonsScheme = 3;

constexpr double kFirstCaptionDelay = 1.0; ///< seconds from Play_Function to the first caption
constexpr double kMessageSeconds = 10.0; ///< the showroom's too-little-cash message stays this long
constexpr double kShortHintSeconds = 1.5;
constexpr double kLongHintSeconds = 2.0;
// `starsCalculate` indexes `starsCanvas` with 0 to 14 from this count, so the array must not be
// shorter.
constexpr int kStarGroups = 15;
constexpr int kLevelPages = 4;
// Browsing wraps at this index, and `updateVehicleStats` rejects anything above it, so the three
// stat lists need entries 0 to 4.
constexpr int kLastVehicle = 4;
// Added to the running bar value on each showroom press; a wrap sets the value back to exactly one
// step.
constexpr float kBarStep = 0.2f;

// The pose the menu's own object takes when plane 0 is chosen (degrees, metres).
constexpr glm::vec3 kPlaneZeroEuler { 10.203f, -86.18f, 0.0f };
constexpr glm::vec3 kPlaneZeroPosition { -7523.67f, 7.3f, -6453.1f };

// A template because the lists passed in differ in type, for example the fixed arrays of three
// planes.
template <class Refs> void showAll(const Refs& refs, bool visible)
{
    for (const ObjectRef& ref : refs) {
        show(ref, visible);
    }
}

/// Hides elements 0 to count - 1, no more than the list holds.
template <class Refs> void hideFirst(const Refs& refs, int count)
{
    // A count of zero or less hides nothing. With 5 locks and a count of 3, elements 0, 1 and 2
    // are hidden while 3 and 4 keep the state they had, so this never shows a lock again.
    for (std::size_t i = 0; i < refs.size() && static_cast<int>(i) < count; ++i) {
        show(refs[i], false);
    }
}

/// Shows element `index` alone; an index outside the list hides them all.
template <class Refs> void showOnly(const Refs& refs, int index)
{
    for (std::size_t i = 0; i < refs.size(); ++i) {
        // The position is compared as a signed number, so an index of -1 matches no element and
        // the whole list ends up hidden.
        show(refs[i], static_cast<int>(i) == index);
    }
}

void setText(const ComponentRef<Text>& ref, const std::string& text)
{
    if (Text* t = ref.get()) {
        t->text = text;
    }
}

void setFill(const ComponentRef<Image>& ref, float fill)
{
    if (Image* i = ref.get()) {
        i->setFill(fill);
    }
}

// Points into the list itself, or is null for a negative or too large index. The pointer is good
// only while the list is left unchanged.
template <class Items> const typename Items::value_type* at(const Items& items, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < items.size()
        ? &items[static_cast<std::size_t>(index)]
        : nullptr;
}

/// Element `index`, or the empty reference outside the list (a field set out of range).
template <class Refs> ObjectRef refAt(const Refs& refs, int index)
{
    const ObjectRef* ref = at(refs, index);
    return ref ? *ref : ObjectRef {};
}

} // namespace

// ---- Start, frame, pause --------------------------------------------------------------------

void MainMenuScript::start()
{
    Preferences& prefs = engine().prefs();
    prefs.setInt(PrefKeys::kGdprConsent, 1);
    // Until `ChosePlane_Types` stores another value, returning from the mode screen with option 11
    // shows entry 3 of `MenuAirplanes_type`.
    Plane_Count = 3;
    // The time scale and the listener volume belong to the engine, not to this object, so both are
    // set to 1 here whatever value they hold.
    engine().time().setTimeScale(1.0f);
    vehicleCounter = 0;
    currentState = MainMenuState::PlayScreen;
    AudioListener::setVolume(engine(), 1.0f);

    // The presence of the key marks a returning player; its value is not looked at. The other
    // branch writes it along with the defaults, so those are laid down once.
    if (prefs.hasKey(PrefKeys::kFirstTime)) {
        soundStatus = prefs.getInt(PrefKeys::kSound);
        musicStatus = prefs.getInt(PrefKeys::kMusic);
    } else {
        prefs.setInt(PrefKeys::kFirstTime, 1);
        prefs.setInt(PrefKeys::kSound, ON);
        prefs.setInt(PrefKeys::kMusic, ON);
        Log::debug("First Time");
        // These two calls also store their choice in preferences, so the quality and control
        // checks further down find it on the first run too.
        low_Quality();
        Buttons_Fun();
        // The first mission of every category and of every time trial is open.
        for (std::string_view key :
            { PrefKeys::kSmallClearedLevels, PrefKeys::kPassengerClearedLevels, PrefKeys::kCargoClearedLevels,
                PrefKeys::kTimeTrailLockSmall, PrefKeys::kTimeTrailLockPassenger,
                PrefKeys::kTimeTrailLockCargo, PrefKeys::kLevelsCleared }) {
            // The value is a count of open missions: with 1, `hideFirst` removes only lock 0 and
            // the rest stay locked.
            prefs.setInt(key, 1);
        }
        soundStatus = ON;
        musicStatus = ON;
    }

    // `applyQuality` leaves exactly one of these keys at 1. Should several be set, the lowest
    // quality wins because it is tested first; with none set, the current quality level stays.
    if (prefs.getInt(PrefKeys::kLowQuality) == 1) {
        low_Quality();
    } else if (prefs.getInt(PrefKeys::kMediumQuality) == 1) {
        Medium_Quality();
    } else if (prefs.getInt(PrefKeys::kHighQuality) == 1) {
        High_Quality();
    }

    // Each handler writes back the same number that selected it, so the stored scheme does not
    // change. A value other than 1, 2 or 3 is left alone.
    switch (prefs.getInt(PrefKeys::kControl)) {
    case kJoystickScheme:
        Joystcik_Fun();
        break;
    case kTiltScheme:
        Tilt_Fun();
        break;
    case kButtonsScheme:
        Buttons_Fun();
        break;
    default:
        break;
    }

    // The locks are only ever hidden here; while a mission is still open they keep the state the
    // scene gave them.
    if (ProgressRules::allMissionsCleared(prefs)) {
        show(TimeTrailLock, false);
        show(FreeRoamLock, false);
    }
    // The stored switches are only reported: the menu starts audible whatever they say.
    if (musicStatus != ON) {
        Log::debug("Music is off");
    }
}

// Turns the back key into one step back. The step is chosen from `currentState`, not from which
// canvas is visible, so a handler that changes the screen must keep that state in step. Without a
// device service there is no key to read and nothing happens.
void MainMenuScript::update()
{
    const Device* device = engine().service<Device>();
    if (!device || !device->backKeyDown()) {
        return;
    }
    switch (currentState) {
    case MainMenuState::PlayScreen:
        if (Device* d = engine().service<Device>()) {
            d->quit();
        }
        break;
    case MainMenuState::SettingsScreen:
        showScreen(settingsScreenCanvas, playScreenCanvas, MainMenuState::PlayScreen);
        break;
    case MainMenuState::LevelSelectionScreen:
        showScreen(levelScreenCanvas, playScreenCanvas, MainMenuState::PlayScreen);
        break;
    case MainMenuState::VehicleSelectionScreen:
        // Only the small-plane screen: a passenger or cargo screen stays over the level screen.
        showScreen(vehicleSelectionCanvas, levelScreenCanvas, MainMenuState::LevelSelectionScreen);
        break;
    // The mode-selection and loading states end up here, so the back key does nothing in them.
    default:
        break;
    }
}

// Resuming sets the scale to 1 rather than to the value it had before the pause.
void MainMenuScript::onApplicationPause(bool paused)
{
    engine().time().setTimeScale(paused ? 0.0f : 1.0f);
}

// ---- Main screen ----------------------------------------------------------------------------

void MainMenuScript::playScreenOptions(int option)
{
    // The click comes before the switch, so it also plays for options that do nothing else.
    buttonClick();
    Preferences& prefs = engine().prefs();
    Device* device = engine().service<Device>();
    const auto open = [device](const std::string& link) {
        if (device) {
            device->openUrl(link);
        }
    };
    // Shared last step of options 15 and 16. It shows page 0, so the caller must have set
    // `PanelCounter` to 0 first; otherwise the page arrows would later hide a different page from
    // the one on screen. Scene numbers run one ahead of levels: `selectedLevel` 4 is stored as 5.
    const auto levelScreenStep = [this, &prefs] {
        showScreen(ModeSelectionCanvas, levelScreenCanvas, MainMenuState::LevelSelectionScreen);
        prefs.setInt(PrefKeys::kLoadLevel, selectedLevel + 1);
        show(LevelSelection_Panel[0], true);
    };
    switch (option) {
    case 0:
    case 5:
    case 6:
        break;
    case 1:
        open(ownStorePageLink);
        break;
    case 2:
        showScreen(playScreenCanvas, settingsScreenCanvas, MainMenuState::SettingsScreen);
        break;
    case 3:
        open(developerAccountID);
        break;
    case 4:
        show(MenuAirplane, false);
        PanelCounter = 0;
        UpDate_SmallPlaneLevels();
        UpDate_PassengerPlaneLevels();
        UpDate_CargoPlaneLevels();
        showScreen(playScreenCanvas, ModeSelectionCanvas, MainMenuState::ModeSelection);
        prefs.setInt(PrefKeys::kLoadLevel, selectedLevel + 1);
        break;
    case 7:
        if (device) {
            device->quit();
        }
        break;
    case 8:
        open(otherGameStorePageLink);
        break;
    case 9:
        showScreen(playScreenCanvas, ModeSelectionCanvas, MainMenuState::ModeSelection);
        hideShowroomVehicles();
        break;
    case 10:
        showScreen(settingsScreenCanvas, playScreenCanvas, MainMenuState::PlayScreen);
        break;
    case 11:
        show(MenuAirplane, true);
        PanelCounter = 0;
        showScreen(ModeSelectionCanvas, playScreenCanvas, MainMenuState::PlayScreen);
        hideLevelPages();
        // `Plane_Count` is the full plane number from 0 to 8, not the position inside one
        // category, so this list is indexed across all three categories.
        showOnly(MenuAirplanes_type, Plane_Count);
        break;
    case 12:
        show(Privacy_Panel, true);
        show(playScreenCanvas, false);
        break;
    case 13:
        showScreen(Privacy_Panel, playScreenCanvas, MainMenuState::PlayScreen);
        break;
    case 14:
        showScreen(ModeSelectionCanvas, playScreenCanvas, MainMenuState::PlayScreen);
        break;
    case 15:
        // Both mode keys are written for an ordinary mission, because a 1 from an earlier time
        // trial or free-roam choice would otherwise still be stored.
        prefs.setInt(PrefKeys::kTimeTrail, 0);
        prefs.setInt(PrefKeys::kFreeRoam, 0);
        IsFreeRoam = false;
        PanelCounter = 0;
        UpDate_SmallPlaneLevels();
        UpDate_PassengerPlaneLevels();
        UpDate_CargoPlaneLevels();
        levelScreenStep();
        break;
    case 16:
        prefs.setInt(PrefKeys::kTimeTrail, 1);
        prefs.setInt(PrefKeys::kFreeRoam, 0);
        IsFreeRoam = false;
        PanelCounter = 0;
        // The time-trial methods read their own progress keys but work on the same lock objects as
        // ordinary missions.
        SmallPlane_TimeTrailLock();
        PassengerPlaneTimeTrailLock();
        CargoPlaneTimeTrailLock();
        levelScreenStep();
        break;
    case 17:
        // The page number goes back to 0 together with hiding the pages, so the next visit starts
        // from a known page.
        PanelCounter = 0;
        showScreen(levelScreenCanvas, ModeSelectionCanvas, MainMenuState::ModeSelection);
        hideLevelPages();
        break;
    case 18:
        // "TimeTrail" keeps its value and the screen stays: the free-roam entry opens a plane screen.
        prefs.setInt(PrefKeys::kFreeRoam, 1);
        IsFreeRoam = true;
        break;
    default:
        Log::debug("Invalid argument in Play Screen Dialogue");
        break;
    }
}

void MainMenuScript::settingsBackButton()
{
    buttonClick();
    showScreen(settingsScreenCanvas, playScreenCanvas, MainMenuState::PlayScreen);
}

// ---- Settings -------------------------------------------------------------------------------

void MainMenuScript::switchSoundStatus()
{
    Preferences& prefs = engine().prefs();
    // Anything other than `ON` counts as off, including an unexpected stored value, so the first
    // press then turns the sound on.
    const bool wasOff = prefs.getInt(PrefKeys::kSound) != ON;
    soundStatus = wasOff ? ON : OFF;
    prefs.setInt(PrefKeys::kSound, soundStatus);
    // Only element 1 follows this switch: turning sound on hides it and turning sound off shows
    // it. Element 0 is not touched.
    show(soundOnOff[1], !wasOff);
}

// Flips the stored value and brings the field, the two icons, the music source and the listener
// into line with it. The key decides the direction, not `musicStatus`, so the two must be written
// together.
void MainMenuScript::switchMusicStatus()
{
    Preferences& prefs = engine().prefs();
    if (prefs.getInt(PrefKeys::kMusic) != ON) {
        prefs.setInt(PrefKeys::kMusic, ON);
        musicStatus = ON;
        show(musicOnOff[1], false);
        show(musicOnOff[0], true);
        if (AudioSource* music = musicSource.get()) {
            music->play();
        }
        buttonClick();
        AudioListener::setVolume(engine(), 1.0f);
    } else {
        prefs.setInt(PrefKeys::kMusic, OFF);
        musicStatus = OFF;
        show(musicOnOff[1], true);
        show(musicOnOff[0], false);
        buttonClick_Stop();
        if (AudioSource* music = musicSource.get()) {
            music->stop();
        }
        // The listener is global: every sound of the menu goes quiet with the music.
        AudioListener::setVolume(engine(), 0.0f);
    }
}

// Changes the icons and the listener volume only; the stored sound key and `soundStatus` keep
// their values. `Sound_Off` is the exact mirror.
void MainMenuScript::Sound_ON()
{
    buttonClick();
    show(soundOnOff[0], false);
    show(soundOnOff[1], true);
    AudioListener::setVolume(engine(), 1.0f);
}

void MainMenuScript::Sound_Off()
{
    buttonClick();
    show(soundOnOff[0], true);
    show(soundOnOff[1], false);
    AudioListener::setVolume(engine(), 0.0f);
}

void MainMenuScript::low_Quality()
{
    buttonClick();
    applyQuality(kLowQualityLevel, 1, 0, 0, 0);
}

void MainMenuScript::Medium_Quality()
{
    applyQuality(kMediumQualityLevel, 0, 1, 0, 1);
}

void MainMenuScript::High_Quality()
{
    buttonClick();
    applyQuality(kHighQualityLevel, 0, 0, 1, 2);
}

// Writes all three keys on every call, which keeps exactly one of them at 1 as `start` expects.
// Medium, for example, passes level 3, stores 0, 1, 0 and shows `Ticks` entry 1 alone. The choice
// is stored even when there is no device to apply it to.
void MainMenuScript::applyQuality(int level, int low, int medium, int high, int tick)
{
    if (Device* device = engine().service<Device>()) {
        device->setQualityLevel(level);
    }
    Preferences& prefs = engine().prefs();
    prefs.setInt(PrefKeys::kLowQuality, low);
    prefs.setInt(PrefKeys::kMediumQuality, medium);
    prefs.setInt(PrefKeys::kHighQuality, high);
    showOnly(Ticks, tick);
}

void MainMenuScript::Joystcik_Fun()
{
    buttonClick();
    setControl(kJoystickScheme);
}

void MainMenuScript::Tilt_Fun()
{
    buttonClick();
    setControl(kTiltScheme);
}

void MainMenuScript::Buttons_Fun()
{
    setControl(kButtonsScheme);
}

// Only the key is written; no copy is kept in this object, and `start` picks the scheme up from
// there.
void MainMenuScript::setControl(int scheme)
{
    engine().prefs().setInt(PrefKeys::kControl, scheme);
}

void MainMenuScript::buttonClick()
{
    if (AudioSource* source = clickSource.get()) {
        source->playOneShot(click);
    }
}

void MainMenuScript::buttonClick_Stop()
{
    if (AudioSource* source = clickSource.get()) {
        source->stop();
    }
}

// ---- Loading --------------------------------------------------------------------------------

void MainMenuScript::Play_Function()
{
    // First link of the loading chain. The captions follow one another and the load itself begins
    // only after 1 second plus `waittimer1`, `waittimer2` and `waittimer3`. All three plane
    // canvases are hidden because this method is not told which one was open.
    currentState = MainMenuState::LoadingScreen;
    show(vehicleSelectionCanvas, false);
    show(PassengerPlane_Canvas, false);
    show(CargoPlane_Canvas, false);
    show(loadingScrenCanvas, true);
    showProgress();
    // The next step is given as a string, here and in the methods below, so renaming one of those
    // methods means changing its string as well.
    engine().schedule(*this, "TextOneon", kFirstCaptionDelay);
}

void MainMenuScript::TextOneon()
{
    if (Text* line = Text_Object.get()) {
        // The text component is switched on once, here; the later captions only replace its words.
        line->setEnabled(true);
        line->text = text1;
    }
    engine().schedule(*this, "Text_Two_on", waittimer1);
}

void MainMenuScript::Text_Two_on()
{
    setText(Text_Object, text2);
    engine().schedule(*this, "Text_three_on", waittimer2);
}

void MainMenuScript::Text_three_on()
{
    setText(Text_Object, text3);
    engine().schedule(*this, "delays", waittimer3);
}

void MainMenuScript::delays()
{
    // The scene number is read at this moment, not when the button was pressed, so the last value
    // written to `kLoadLevel` is the one loaded.
    loadingProgress = engine().scenes().loadSceneAsync(engine().prefs().getInt(PrefKeys::kLoadLevel));
}

void MainMenuScript::startPanel()
{
    show(loadingScrenCanvas, false);
}

// Starts a routine whose step returns true to be run again and false to end, which it does once
// the load is done or when there is none.
void MainMenuScript::showProgress()
{
    engine().startRoutine(*this, [this] {
        if (!loadingProgress || loadingProgress->isDone()) {
            return false;
        }
        if (Slider* bar = slide.get()) {
            // An animator or tween on the slider could move it too, so both are switched off
            // before the value is set.
            if (auto* animator = bar->object().getComponent<Animator>()) {
                animator->setEnabled(false);
            }
            if (auto* tween = bar->object().getComponent<TweenPlayer>()) {
                tween->setEnabled(false);
            }
            bar->setValue(0.0f);
        }
        return true;
    });
}

// Gives -1 while no load has been started, which cannot be mistaken for a scene number.
int MainMenuScript::loadingIndex() const
{
    return loadingProgress ? loadingProgress->buildIndex() : -1;
}

// ---- Plane screens --------------------------------------------------------------------------

void MainMenuScript::Plane_Selection(int value)
{
    // Values 0, 1 and 2 open the small, passenger and cargo screens; 3, 4 and 5 close them in the
    // same order.
    buttonClick();
    const std::array<const ObjectRef*, 3> screens { &vehicleSelectionCanvas, &PassengerPlane_Canvas,
        &CargoPlane_Canvas };
    const std::array<const std::array<ObjectRef, 3>*, 3> models { &Small_Planes, &Passenger_Planes,
        &Cargo_Planes };
    switch (value) {
    case 0:
    case 1:
    case 2: {
        const auto c = static_cast<std::size_t>(value);
        currentState = MainMenuState::VehicleSelectionScreen;
        show(levelScreenCanvas, false);
        show(*screens[c], true);
        show(SelectionAirplane, true);
        // Only model 0 is shown and the others are not hidden here. That works because closing a
        // screen hides all of its models.
        show((*models[c])[0], true);
        break;
    }
    case 3:
        // In free roam the small-plane screen goes back to mode selection; otherwise it goes back
        // to the level list.
        if (IsFreeRoam) {
            currentState = MainMenuState::ModeSelection;
            show(ModeSelectionCanvas, true);
        } else {
            currentState = MainMenuState::LevelSelectionScreen;
            show(levelScreenCanvas, true);
        }
        show(vehicleSelectionCanvas, false);
        show(SelectionAirplane, false);
        showAll(Small_Planes, false);
        break;
    case 4:
    // Subtracting 3 turns the close value into the category: 4 gives 1 for passenger and 5 gives 2
    // for cargo.
    case 5: {
        // The passenger and cargo screens always return to the level screen, also in free roam.
        const auto c = static_cast<std::size_t>(value - 3);
        currentState = MainMenuState::LevelSelectionScreen;
        show(levelScreenCanvas, true);
        show(*screens[c], false);
        show(SelectionAirplane, false);
        showAll(*models[c], false);
        break;
    }
    default:
        Log::debug("Nothing Selected");
        break;
    }
}

void MainMenuScript::ChosePlane_Types(int value)
{
    buttonClick();
    // Every array index below is derived from `value`, so this check must stay ahead of them.
    if (value < 0 || value > 8) {
        return;
    }
    // Nine planes in three categories of three: 7 gives category 2 and position 1, the second
    // cargo plane.
    const int c = value / 3;
    const int i = value % 3;
    if (value == 0) {
        transform().setEulerAngles(kPlaneZeroEuler);
        transform().setPosition(kPlaneZeroPosition);
    }
    Plane_Count = value;
    const std::array<const std::array<ObjectRef, 3>*, 3> models { &Small_Planes, &Passenger_Planes,
        &Cargo_Planes };
    showOnly(*models[static_cast<std::size_t>(c)], i);
    const std::array<std::array<const ComponentRef<Image>*, 3>, 3> bars { {
        { &Speed_imge, &Acceleration_imge, &Engine_imge },
        { &Speed_imge1, &Acceleration_imge1, &Engine_imge1 },
        { &Speed_imge2, &Acceleration_imge2, &Engine_imge2 },
    } };
    // The three figures of a row must be in the same order as the bars above: speed, acceleration,
    // engine.
    const auto& stats = kPlaneStats[static_cast<std::size_t>(value)];
    for (std::size_t b = 0; b < 3; ++b) {
        setFill(*bars[static_cast<std::size_t>(c)][b], stats[b]);
    }
    const std::array<const std::array<std::string, 3>*, 3> names { &NamesSmallPlane, &NamesPassengerPlane,
        &NamesCargoPlane };
    const std::array<const ComponentRef<Text>*, 3> nameTexts { &SmallPlaneName_Text, &PassengerPlaneName_Text,
        &CargoName_Text };
    setText(*nameTexts[static_cast<std::size_t>(c)],
        (*names[static_cast<std::size_t>(c)])[static_cast<std::size_t>(i)]);
    const std::array<const ObjectRef*, 3> playButtons { &SmallPlanePlay_Btn, &PassengerPlanePlay_Btn,
        &CargoPlanePlay_Btn };
    // Choosing a plane is what brings up the play button of its category.
    show(*playButtons[static_cast<std::size_t>(c)], true);
    // Only the position within the category is stored, so planes 1, 4 and 7 all store 1. The key
    // alone does not tell which category was chosen.
    engine().prefs().setInt(PrefKeys::kAirplane, i);
    UpdateGlowTextures(value);
}

void MainMenuScript::UpdateGlowTextures(int value)
{
    showOnly(GlowTextures, value);
}

// ---- Vehicle showroom -----------------------------------------------------------------------

void MainMenuScript::openShowroom()
{
    // Refreshes every showroom field from `vehicleCounter`, since the counter keeps its value
    // between visits.
    Preferences& prefs = engine().prefs();
    prefs.setInt(PrefKeys::kLoadLevel, selectedLevel + 1);
    Log::debug(std::to_string(prefs.getInt(PrefKeys::kLoadLevel)));
    currentState = MainMenuState::VehicleSelectionScreen;
    show(ModeSelectionCanvas, false);
    show(vehicleSelectionCanvas, true);
    updateVehicleName(vehicleCounter);
    updateVehicleStats(vehicleCounter);
    updateCashOptions(vehicleCounter);
    show(refAt(vehicles, vehicleCounter), true);
}

// Browsing can stop on a vehicle the player does not own. In that case the counter falls back to
// vehicle 0, so that one is shown instead.
void MainMenuScript::showroomReturnCheck()
{
    if (engine().prefs().getInt(PrefKeys::vehicle(vehicleCounter)) != 1) {
        vehicleCounter = 0;
    }
    showOnly(vehicles, vehicleCounter);
}

void MainMenuScript::hideShowroomVehicles()
{
    showAll(vehicles, false);
}

void MainMenuScript::updateVehicleName(int vehicle)
{
    if (const std::string* name = at(vehicleNames, vehicle)) {
        setText(vehicleNameText, *name);
    }
}

void MainMenuScript::updateVehicleStats(int vehicle)
{
    // The three lists are indexed directly, without `at`, so the range must be checked here.
    if (vehicle < 0 || vehicle > kLastVehicle) {
        return;
    }
    const auto v = static_cast<std::size_t>(vehicle);
    setText(topSpeedPlaceHolder, topSpeed[v]);
    setText(accelerationPlaceHolder, acceleration[v]);
    setText(handlingPlaceHolder, handling[v]);
}

// Must run after each change of vehicle, ownership or cash. The buy button shows only while the
// ownership key is exactly 0. A vehicle without a price entry keeps the previous price text.
void MainMenuScript::updateCashOptions(int vehicle)
{
    if (const std::string* price = at(vehiclePrices, vehicle)) {
        setText(vehiclePricePlaceHolder, *price);
    }
    Preferences& prefs = engine().prefs();
    setText(cashPlaceHolder, std::to_string(prefs.getInt(PrefKeys::kCash)));
    show(buyButton, prefs.getInt(PrefKeys::vehicle(vehicle)) == 0);
}

int MainMenuScript::readVehiclePrice(int vehicle) const
{
    const std::string* text = at(vehiclePrices, vehicle);
    int price = 0;
    // The missing entry is tested first so it is never dereferenced. `from_chars` reads leading
    // digits and ignores what follows: "2500 $" gives 2500, while "$2500" or a number too large
    // for an int is an error and gives -1. Prices must therefore be written without digit
    // separators.
    if (!text || std::from_chars(text->data(), text->data() + text->size(), price).ec != std::errc {}) {
        // A price that is not a number is scene data gone wrong: the vehicle is then not for sale.
        Log::warning("vehiclePrices " + std::to_string(vehicle) + " is not a whole number");
        return -1;
    }
    return price;
}

void MainMenuScript::buyVehicle()
{
    buttonClick();
    const int price = readVehiclePrice(vehicleCounter);
    // Covers the -1 of an unreadable price, and a negative price as well, which would otherwise
    // add cash.
    if (price < 0) {
        return;
    }
    Preferences& prefs = engine().prefs();
    const int cash = prefs.getInt(PrefKeys::kCash);
    // Cash equal to the price is enough: 500 against 500 buys the vehicle and leaves 0.
    if (cash < price) {
        showMessage(lessCashMessage);
        engine().schedule(*this, "disappearMessage", kMessageSeconds);
        return;
    }
    prefs.setInt(PrefKeys::vehicle(vehicleCounter), 1);
    prefs.setInt(PrefKeys::kCash, cash - price);
    // Runs after both keys are written, so it shows the reduced cash and hides the buy button.
    updateCashOptions(vehicleCounter);
}

void MainMenuScript::disappearMessage()
{
    show(displayMessageText, false);
}

void MainMenuScript::showMessage(const std::string& message)
{
    // The reference is to the box object; the words go into a text component found under it. A box
    // without one is still shown.
    SceneObject* box = displayMessageText.get();
    if (!box) {
        return;
    }
    box->setActive(true);
    if (Text* text = box->getComponentInChildren<Text>(true)) {
        text->text = message;
    }
}

void MainMenuScript::carSelectionOptions(int option)
{
    buttonClick();
    Preferences& prefs = engine().prefs();
    switch (option) {
    case 0:
        currentState = MainMenuState::LevelSelectionScreen;
        show(levelScreenCanvas, true);
        show(vehicleSelectionCanvas, false);
        show(playScreenCanvas, false);
        show(refAt(vehicles, vehicleCounter), false);
        break;
    case 1:
        // Ownership needs a stored 1. Without it the player stays in the showroom with a message
        // and no key is changed.
        if (prefs.getInt(PrefKeys::vehicle(vehicleCounter)) != 1) {
            showMessage(selectVehicleMessage);
            break;
        }
        buttonClick_Stop();
        currentState = MainMenuState::LoadingScreen;
        show(vehicleSelectionCanvas, false);
        show(loadingScrenCanvas, true);
        prefs.setInt(PrefKeys::kSelectedVehicle, vehicleCounter);
        Log::debug("Truck from Menu " + std::to_string(prefs.getInt(PrefKeys::kSelectedVehicle)));
        // The load is stored before `showProgress` is called, because that routine ends as soon as
        // it finds no load.
        loadingProgress = engine().scenes().loadSceneAsync(prefs.getInt(PrefKeys::kLoadLevel));
        showProgress();
        break;
    case 2: {
        const int previous = vehicleCounter;
        // Backward browsing has its own running value, `Count`. From vehicle 0 it wraps to 4 and
        // restarts at 0.2; the next press goes to 3 with 0.4.
        if (vehicleCounter == 0) {
            vehicleCounter = kLastVehicle;
            Count = kBarStep;
        } else {
            --vehicleCounter;
            Count += kBarStep;
        }
        showroomBrowse(previous, Count);
        break;
    }
    case 3: {
        const int previous = vehicleCounter;
        // Forward browsing mirrors this with `Counter_value`: from vehicle 4 it wraps to 0 and
        // restarts at 0.2.
        if (vehicleCounter == kLastVehicle) {
            vehicleCounter = 0;
            Counter_value = kBarStep;
        } else {
            ++vehicleCounter;
            Counter_value += kBarStep;
        }
        showroomBrowse(previous, Counter_value);
        break;
    }
    case 4:
    case 5:
    case 6:
        break;
    default:
        Log::debug("Invalid argument in Play Screen Dialogue");
        break;
    }
}

// Expects `vehicleCounter` to hold the new vehicle already, which is why the caller saves the old
// one first. The bars get the running value plus a fixed offset: 0.4 fills speed to 0.5, and
// acceleration and handling to 0.8.
void MainMenuScript::showroomBrowse(int previous, float accumulator)
{
    show(refAt(vehicles, previous), false);
    show(refAt(vehicles, vehicleCounter), true);
    updateVehicleName(vehicleCounter);
    updateVehicleStats(vehicleCounter);
    updateCashOptions(vehicleCounter);
    setFill(Acceleration_img, accumulator + 0.4f);
    setFill(Speed_img, accumulator + 0.1f);
    setFill(Handling_img, accumulator + 0.4f);
}

// ---- Mode and level screens -----------------------------------------------------------------

void MainMenuScript::selectLevel(int level)
{
    selectedLevel = level;
    // Levels count from 0 and scenes from 1 here, so level 0 stores 1.
    engine().prefs().setInt(PrefKeys::kLoadLevel, level + 1);
    show(ModeSelectionCanvas, false);
}

void MainMenuScript::Left_RightLevelSelection(int option)
{
    buttonClick();
    int next = PanelCounter;
    if (option == 1) {
        // Pages wrap at both ends: right from page 3 leads to 0, and left from page 0 leads to 3.
        // The comparisons also bring a counter outside the range back into it.
        next = PanelCounter >= kLevelPages - 1 ? 0 : PanelCounter + 1;
    } else if (option == 0) {
        next = PanelCounter <= 0 ? kLevelPages - 1 : PanelCounter - 1;
    } else {
        return;
    }
    // The old page is hidden before the counter moves, because the counter is the only record of
    // which page is showing.
    show(refAt(LevelSelection_Panel, PanelCounter), false);
    PanelCounter = next;
    show(refAt(LevelSelection_Panel, PanelCounter), true);
}

void MainMenuScript::hideLevelPages()
{
    showAll(LevelSelection_Panel, false);
}

void MainMenuScript::UpDate_SmallPlaneLevels()
{
    hideFirst(SmallPlaneLevel_Locks, engine().prefs().getInt(PrefKeys::kSmallClearedLevels));
}

void MainMenuScript::UpDate_PassengerPlaneLevels()
{
    hideFirst(PassengerPlaneLevel_Locks, engine().prefs().getInt(PrefKeys::kPassengerClearedLevels));
}

void MainMenuScript::UpDate_CargoPlaneLevels()
{
    hideFirst(CargoPlaneLevel_Locks, engine().prefs().getInt(PrefKeys::kCargoClearedLevels));
}

// Shows every lock before hiding the open ones. The ordinary missions use the same objects and may
// have hidden more of them than the time-trial count allows. The passenger and cargo versions work
// alike.
void MainMenuScript::SmallPlane_TimeTrailLock()
{
    showAll(SmallPlaneLevel_Locks, true);
    hideFirst(SmallPlaneLevel_Locks, engine().prefs().getInt(PrefKeys::kTimeTrailLockSmall));
}

void MainMenuScript::PassengerPlaneTimeTrailLock()
{
    showAll(PassengerPlaneLevel_Locks, true);
    hideFirst(PassengerPlaneLevel_Locks, engine().prefs().getInt(PrefKeys::kTimeTrailLockPassenger));
}

void MainMenuScript::CargoPlaneTimeTrailLock()
{
    showAll(CargoPlaneLevel_Locks, true);
    hideFirst(CargoPlaneLevel_Locks, engine().prefs().getInt(PrefKeys::kTimeTrailLockCargo));
}

void MainMenuScript::starsCalculate()
{
    Preferences& prefs = engine().prefs();
    for (int k = 1; k <= kStarGroups; ++k) {
        // Groups are numbered from 1 in the keys but from 0 in the array. An unset group is
        // skipped without ending the loop.
        const SceneObject* group = starsCanvas[static_cast<std::size_t>(k - 1)].get();
        if (!group) {
            continue;
        }
        const int stars = prefs.getInt(PrefKeys::levelStars(k));
        const auto& children = group->transform().children();
        // Stops at the smaller of the star count and the number of children: 2 stars in a group of
        // 3 switch on children 0 and 1. Stars are switched on only, never off.
        for (std::size_t s = 0; s < children.size() && static_cast<int>(s) < stars; ++s) {
            children[s]->object().setActive(true);
        }
    }
}

void MainMenuScript::levelScreenOption(int option)
{
    buttonClick();
    // Hides the screen being left and clears every mode highlight, so mode selection opens with
    // nothing marked.
    const auto backToModes = [this](const ObjectRef& hide) {
        currentState = MainMenuState::ModeSelection;
        show(ModeSelectionCanvas, true);
        show(hide, false);
        showAll(ModeTextures, false);
    };
    switch (option) {
    case 0:
        hintOrShowroom(info_text1, kShortHintSeconds);
        break;
    case 1:
        backToModes(vehicleSelectionCanvas);
        break;
    case 2:
        backToModes(SteeringMode_Canvas);
        break;
    case 3:
        backToModes(StuntMode_Canvas);
        break;
    case 4:
        backToModes(ReverseParkMode_Canvas);
        break;
    case 5:
        backToModes(ToeMode_Canvas);
        break;
    case 6:
        backToModes(AccidentMode_Canvas);
        break;
    case 7:
        // Done before leaving, so the showroom model on display is one the check accepts.
        showroomReturnCheck();
        showScreen(ModeSelectionCanvas, playScreenCanvas, MainMenuState::PlayScreen);
        showAll(ModeTextures, false);
        break;
    case 8:
        hintOrShowroom(info_text2, kShortHintSeconds);
        break;
    case 9:
        hintOrShowroom(info_text3, kShortHintSeconds);
        break;
    case 10:
        hintOrShowroom(info_text4, kLongHintSeconds);
        break;
    case 11:
        hintOrShowroom(info_text5, kLongHintSeconds);
        break;
    case 12:
        hintOrShowroom(info_text6, kLongHintSeconds);
        break;
    default:
        Log::debug("Invalid entry in level screen options");
        break;
    }
}

// The same buttons serve two purposes, decided by `PlayEnable`: they open the showroom when it is
// set, and otherwise show a hint that `Delay` removes after the given seconds.
void MainMenuScript::hintOrShowroom(const ObjectRef& hint, double seconds)
{
    if (PlayEnable) {
        openShowroom();
        return;
    }
    show(hint, true);
    engine().schedule(*this, "Delay", seconds);
}

// Takes no argument and so cannot know which hint was shown; it hides all seven.
void MainMenuScript::Delay()
{
    for (const ObjectRef* hint :
        { &info_text, &info_text1, &info_text2, &info_text3, &info_text4, &info_text5, &info_text6 }) {
        show(*hint, false);
    }
}

void MainMenuScript::SelectMode(int entry)
{
    buttonClick();
    UpdateModeTextures(entry);
}

// An entry outside the list clears every highlight, as `showOnly` matches nothing.
void MainMenuScript::UpdateModeTextures(int entry)
{
    showOnly(ModeTextures, entry);
}

// A level without an objective leaves the previous text in place.
void MainMenuScript::updateLevelDescription(int level)
{
    if (const std::string* objective = at(missionObjectives, level)) {
        setText(levelSelectionText, *objective);
    }
}

void MainMenuScript::updateLevelSelection(int level)
{
    showOnly(selectedTextures, level);
}

void MainMenuScript::updateLevelLabel(int level)
{
    // Levels count from 0 inside the program and from 1 on screen: level 0 reads "Level NO: 1".
    setText(levelNumberText, "Level NO: " + std::to_string(level + 1));
}

void MainMenuScript::updateLevels()
{
    // The first run stores a count of 1, which hides object 0 alone.
    hideFirst(levelObjects, engine().prefs().getInt(PrefKeys::kLevelsCleared));
}

void MainMenuScript::PlayEnable_Function()
{
    PlayEnable = true;
}

void MainMenuScript::PlayDisable_Function()
{
    PlayEnable = false;
    // The highlights go as well, so no level looks selected while the buttons only give hints.
    showAll(selectedTextures, false);
}

// ---- Helpers --------------------------------------------------------------------------------

void MainMenuScript::showScreen(const ObjectRef& hide, const ObjectRef& showNext, MainMenuState state)
{
    // State and canvases change together, which keeps the back key matched to the screen. Hiding
    // comes before showing, so an object passed for both ends up visible.
    currentState = state;
    show(hide, false);
    show(showNext, true);
}

} // namespace fg
