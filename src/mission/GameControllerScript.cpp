/*
 * Runs a mission scene from its start to the load that leaves it: pausing, the staging of success
 * and failure, the dialogues' options and the loading captions. LevelClear and gameOver each begin
 * a sequence of methods scheduled by name that ends with the time scale at 0. A dialogue option
 * then either starts a load directly or first runs three captions, which need the time scale back
 * at 1. The paths share the state, the cleared flag and the last clock reading; update combines
 * the first two with the open dialogues to decide whether the back key may pause.
 */
#include "mission/GameControllerScript.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "state/PrefKeys.h"
#include "state/SceneCatalogue.h"

namespace fg {
namespace {

// Fixed destinations of the dialogue options.
constexpr int kSmallMission1 = 1;
constexpr int kSmallMission2 = 2;
constexpr int kSmallMission5 = 5;
constexpr int kPassengerMission2 = 7;
constexpr int kPassengerMission3 = 8;
constexpr int kCargoMission2 = 11;
constexpr int kCargoMission3 = 12;

// Waits of the sequences, in scaled seconds.
constexpr double kStartPanelDelay = 1.0;
constexpr double kCaptionDelay = 0.3;
constexpr double kClearScreenDelay = 0.8;
constexpr double kStarsDelay = 0.5;
// The header states the sum by itself for callers of earnedStars. This check ties it to the two
// waits, 0.8 + 0.5 = 1.3 s, so changing one of them alone stops the build.
static_assert(kClearScreenDelay + kStarsDelay == GameControllerScript::kStarsShownAfter);
constexpr double kLevelClearFreezeDelay = 1.0;
constexpr double kGameOverFreezeDelay = 2.0;

// Seconds left on the clock for two and three stars; one star needs at least one second.
constexpr float kThreeStarSeconds = 240.0f;
constexpr float kTwoStarSeconds = 150.0f;
constexpr float kOneStarSeconds = 1.0f;

} // namespace

void GameControllerScript::start()
{
    NextScene = engine().scenes().activeSceneIndex() + 1;
    Log::debug("Next Scene" + std::to_string(NextScene));
    Preferences& prefs = engine().prefs();
    if (prefs.getInt(PrefKeys::kIntro) == 0) {
        prefs.setInt(PrefKeys::kIntro, 1);
    }
    engine().schedule(*this, "startPanel", kStartPanelDelay);
    AudioListener::setPaused(engine(), false);
    setListenerVolume(1.0f);
    // Matters after a game over: its freeze leaves the scale at 0, and the options of gameOverMenu
    // load a scene without touching it.
    engine().time().setTimeScale(1.0f);
    currentState = GameState::isObjective;
    // One switch set to off silences the whole mission, music and effects alike.
    const bool muted = prefs.getInt(PrefKeys::kMusic) == 1 || prefs.getInt(PrefKeys::kSound) == 1;
    // In both preferences 1 stands for off, so music at 1 with sound at 0 still gives volume 0.
    setListenerVolume(muted ? 0.0f : 1.0f);
    clockReading(); // remember the start value in case the clock goes (free roam)
}

void GameControllerScript::startPanel()
{
    Log::debug("startpanelon");
    show(loadingPanel, false);
}

// ---- Called by other components -------------------------------------------------------------

void GameControllerScript::LevelClear()
{
    // The state changes only 0.8 s later, in clearScreen. Until then this flag alone keeps the
    // back key from pausing, which would set the time scale to 0 and hold the scheduled
    // clearScreen back.
    cleared_ = true;
    throttleWidget(false);
    disableEngineSound();
    objectives(false);
    engine().schedule(*this, "clearScreen", kClearScreenDelay);
}

void GameControllerScript::clearScreen()
{
    show(levelClearDialogue, true);
    currentState = GameState::isLevelClear;
    // Hidden a second time because resuming from a pause shows these elements; a resume during the
    // wait would otherwise leave them on screen with the dialogue.
    objectives(false);
    engine().schedule(*this, "Delay_fun", kStarsDelay);
}

void GameControllerScript::Delay_fun()
{
    // Three independent tests with inclusive bounds: 240 gives three stars, 150 two, 1 one.
    const float t = clockReading();
    if (t >= kThreeStarSeconds) {
        show(Stars[0], true);
        show(Stars[1], true);
        show(Stars[2], true);
    }
    // At exactly 240 this test passes too and switches on two stars that are already on. A reading
    // of 200 passes only here; below 1 no test passes and no star is switched on, but the freeze
    // still follows.
    if (t >= kTwoStarSeconds && t <= kThreeStarSeconds) {
        show(Stars[0], true);
        show(Stars[1], true);
    }
    if (t >= kOneStarSeconds && t <= kTwoStarSeconds) {
        show(Stars[0], true);
    }
    // The freeze therefore comes 0.8 + 0.5 + 1.0 = 2.3 scaled seconds after LevelClear.
    engine().schedule(*this, "SoundDelay", kLevelClearFreezeDelay);
}

void GameControllerScript::SoundDelay()
{
    engine().time().setTimeScale(0.0f);
}

void GameControllerScript::gameOver()
{
    // No state test: every call repeats the steps and schedules one more freeze.
    disableEngineSound();
    throttleWidget(false);
    // Unlike LevelClear, the state and the dialogue change in the same call, so update refuses a
    // pause from here on while the freeze is still 2 s away.
    currentState = GameState::isGameOver;
    objectives(false);
    show(gameOverDialogue, true);
    engine().schedule(*this, "GameOverDelay", kGameOverFreezeDelay);
}

void GameControllerScript::GameOverDelay()
{
    engine().time().setTimeScale(0.0f);
}

// Has the same result as gameOver, which itself sets the state and shows the dialogue.
void GameControllerScript::GameOverInWater()
{
    currentState = GameState::isGameOver;
    gameOver();
    show(gameOverDialogue, true);
}

void GameControllerScript::Off_AllUi()
{
    objectives(false);
}

void GameControllerScript::Button_Click()
{
    if (AudioSource* source = ClickSource.get()) {
        source->playOneShot(ClickSound);
    }
}

void GameControllerScript::instPlayer(int index)
{
    // The negative test has to come before the cast, since -1 as std::size_t would be a huge
    // number.
    if (index < 0 || static_cast<std::size_t>(index) >= Planes.size()) {
        return;
    }
    SceneObject* plane = Planes[static_cast<std::size_t>(index)].get();
    SceneObject* point = instPoint.get();
    if (!plane || !point) {
        return;
    }
    SceneObject& copy
        = world().instantiate(*plane, point->transform().position(), point->transform().rotation());
    // Only the copy is switched on; the template stays inactive and can be copied again. After a
    // further call playerRef names the newest copy.
    copy.setActive(true);
    playerRef = &copy;
}

// ---- Bound to buttons -----------------------------------------------------------------------

void GameControllerScript::update()
{
    const Device* device = engine().service<Device>();
    if (!device || !device->backKeyDown()) {
        return;
    }
    // The dialogue, not the state, tells whether the game is paused, because resuming leaves
    // currentState at isPause.
    if (const SceneObject* pause = pauseDialogue.get(); pause && pause->activeSelf()) {
        pauseElements(2);
        return;
    }
    // isPause is left out on purpose of this list: it remains set after a resume, and testing it
    // would block every pause after the first.
    const bool over = cleared_ || currentState == GameState::isLevelClear
        || currentState == GameState::isGameOver || currentState == GameState::isLoading;
    // The last condition requires a pause dialogue to exist; without it pauseGame would stop time
    // with nothing on screen to resume from.
    if (!over && !anyDialogueOpen() && pauseDialogue.get()) {
        pauseGame();
    }
}

bool GameControllerScript::anyDialogueOpen() const
{
    // The list holds pointers so that the references are not copied. A dialogue that is not set
    // counts as closed.
    for (const ObjectRef* dialogue :
        { &pauseDialogue, &controlDialogue, &levelClearDialogue, &gameOverDialogue, &loadingDialogue }) {
        if (const SceneObject* o = dialogue->get(); o && o->activeSelf()) {
            return true;
        }
    }
    return false;
}

// Makes no checks of its own; the tests for a finished mission or an open dialogue are in update.
void GameControllerScript::pauseGame()
{
    throttleWidget(false);
    show(pauseDialogue, true);
    currentState = GameState::isPause;
    setListenerVolume(0.0f);
    engine().time().setTimeScale(0.0f);
    objectives(false);
}

void GameControllerScript::pauseElements(int option)
{
    Button_Click();
    resetPlaneMaterials();
    switch (option) {
    case 0: // menu
        show(loadingDialogue, true);
        // pauseGame left the scale at 0, where the scheduled caption would never come due. The
        // order of these two calls is free, as no scaled time passes between them.
        engine().time().setTimeScale(1.0f);
        engine().schedule(*this, "TextOneonformenu", kCaptionDelay);
        break;
    case 1: // restart
        show(loadingDialogue, true);
        engine().schedule(*this, "TextOneonforrestart", kCaptionDelay);
        engine().time().setTimeScale(1.0f);
        break;
    case 2: // resume; the state stays isPause
        throttleWidget(true);
        show(pauseDialogue, false);
        objectives(true);
        engine().time().setTimeScale(1.0f);
        setListenerVolume(1.0f);
        break;
    case 3: // next scene
        loadAsync(NextScene);
        showProgress();
        break;
    default:
        break;
    }
}

// Options 0 to 2 run the captions before loading, 3 to 8 load at once behind the progress
// background, and 10 to 12 load at once behind the loading dialogue. Option 9 stays in the scene.
void GameControllerScript::levelClearMenu(int option)
{
    Button_Click();
    resetPlaneMaterials();
    Preferences& prefs = engine().prefs();
    switch (option) {
    case 0: // menu
        engine().schedule(*this, "TextOneonformenu", kCaptionDelay);
        show(loadingDialogue, true);
        engine().time().setTimeScale(1.0f);
        break;
    case 1: // restart
        show(loadingDialogue, true);
        engine().schedule(*this, "TextOneonforrestart", kCaptionDelay);
        engine().time().setTimeScale(1.0f);
        break;
    case 2: // next mission
        engine().schedule(*this, "TextOneon", kCaptionDelay);
        engine().time().setTimeScale(1.0f);
        show(loadingDialogue, true);
        break;
    case 3:
        // Options that skip this line are still closed to the back key, since update treats
        // isLevelClear just like isLoading.
        currentState = GameState::isLoading;
        loadAsync(kPassengerMission2);
        showProgress();
        break;
    case 4:
        currentState = GameState::isLoading;
        loadAsync(kCargoMission3);
        showProgress();
        break;
    case 5:
        currentState = GameState::isLoading;
        loadAsync(SceneCatalogue::kExtraScene);
        showProgress();
        break;
    case 6:
        loadAsync(kSmallMission5);
        // Index 0 stands for the first plane template in Planes.
        prefs.setInt(PrefKeys::kAirplane, 0);
        showProgress();
        break;
    case 7:
        loadAsync(kPassengerMission3);
        prefs.setInt(PrefKeys::kAirplane, 0);
        showProgress();
        break;
    case 8: // menu, at once
        loadAsync(SceneCatalogue::kMenu);
        showProgress();
        break;
    case 9:
        if (Device* device = engine().service<Device>()) {
            device->openUrl(ownStorePageLink);
        } else {
            Log::warning("No device service to open the store page");
        }
        break;
    case 10:
    case 11:
    case 12: {
        // Option 10 loads scene 7, 11 loads scene 11 and 12 loads scene 2.
        const int target = option == 10 ? kPassengerMission2 : option == 11 ? kCargoMission2 : kSmallMission2;
        loadAsync(target);
        engine().time().setTimeScale(1.0f);
        show(loadingDialogue, true);
        prefs.setInt(PrefKeys::kAirplane, 0);
        break;
    }
    default:
        break;
    }
}

// Both options load directly. A caption sequence would stand still here once the freeze has set
// the time scale to 0.
void GameControllerScript::gameOverMenu(int option)
{
    // Neither the time scale nor the plane materials change here.
    setListenerVolume(1.0f);
    Button_Click();
    switch (option) {
    case 0:
        currentState = GameState::isLoading;
        loadAsync(kSmallMission1);
        showProgress();
        break;
    case 1: // restart
        currentState = GameState::isLoading;
        loadAsync(engine().scenes().activeSceneIndex());
        showProgress();
        break;
    default:
        break;
    }
}

void GameControllerScript::controlSelectionFunction()
{
    // Only start sets isObjective, so the choice opens once per scene, and no longer after a
    // pause, because resuming keeps isPause.
    if (currentState != GameState::isObjective) {
        return;
    }
    currentState = GameState::isControlSelection;
    objectives(false);
    show(controlDialogue, true);
}

void GameControllerScript::PlayMusic()
{
    // A call that finds music_bg true plays the music and leaves the flag false; one that finds it
    // false stops the music and leaves it true. The radio's child 0 is active after playing, child
    // 1 after stopping.
    const bool wasOn = music_bg;
    music_bg = !wasOn;
    SceneObject* radio = world().findWithTag("radio");
    Transform* face0 = radio ? radio->transform().child(0) : nullptr;
    Transform* face1 = radio ? radio->transform().child(1) : nullptr;
    if (face0) {
        face0->object().setActive(wasOn);
    }
    if (face1) {
        face1->object().setActive(!wasOn);
    }
    if (AudioSource* music = bgMusic.get()) {
        if (wasOn) {
            music->play();
        } else {
            music->stop();
        }
    }
}

void GameControllerScript::Play_BackgroundMusic()
{
    if (AudioSource* music = bgMusic.get()) {
        music->loop = true;
        music->play();
    }
}

void GameControllerScript::Stop_BackgroundMusic()
{
    if (AudioSource* music = bgMusic.get()) {
        music->stop();
        music->loop = false;
    }
}

void GameControllerScript::PauseDelay()
{
    engine().time().setTimeScale(0.0f);
}

// ---- Loading caption sequences --------------------------------------------------------------

void GameControllerScript::firstCaption(const char* next)
{
    // Each of the three sequences passes through here, then through two more captions to its own
    // load. With waits of 1 s each, the load starts 0.3 + 3 = 3.3 s after the option was picked.
    if (Text* line = Text_Object.get()) {
        line->setEnabled(true);
    }
    caption(text1, next, waittimer1);
}

void GameControllerScript::caption(const std::string& text, const char* next, float wait)
{
    if (Text* line = Text_Object.get()) {
        line->text = text;
    }
    // Scheduled even without a caption line, so the load at the end never depends on the text. The
    // name must match one registered in reflect; renaming a step means changing both.
    engine().schedule(*this, next, wait);
}

void GameControllerScript::TextOneonformenu()
{
    firstCaption("Text_Two_onformenu");
}

void GameControllerScript::Text_Two_onformenu()
{
    caption(text2, "Text_three_onformenu", waittimer2);
}

void GameControllerScript::Text_three_onformenu()
{
    caption(text3, "endformenu", waittimer3);
}

void GameControllerScript::endformenu()
{
    // The loading dialogue has been up since the option was picked; the sequences end in a bare
    // load without the progress routine.
    loadAsync(SceneCatalogue::kMenu);
}

void GameControllerScript::TextOneonforrestart()
{
    firstCaption("Text_Two_onforrestart");
}

void GameControllerScript::Text_Two_onforrestart()
{
    caption(text2, "Text_three_onforrestart", waittimer2);
}

void GameControllerScript::Text_three_onforrestart()
{
    caption(text3, "ends", waittimer3);
}

void GameControllerScript::ends()
{
    loadAsync(engine().scenes().activeSceneIndex());
}

void GameControllerScript::TextOneon()
{
    firstCaption("Text_Two_on");
}

void GameControllerScript::Text_Two_on()
{
    caption(text2, "Text_three_on", waittimer2);
}

void GameControllerScript::Text_three_on()
{
    caption(text3, "end", waittimer3);
}

void GameControllerScript::end()
{
    // Gives the same index as NextScene as long as the scene that was active at start still is.
    loadAsync(engine().scenes().activeSceneIndex() + 1);
}

// ---- Loading --------------------------------------------------------------------------------

void GameControllerScript::showProgress()
{
    show(loadingBG, true);
    // Runs on while the lambda returns true. With no load handle it returns false at once, so
    // callers start the load first.
    engine().startRoutine(*this, [this] { return loadingProgress && !loadingProgress->isDone(); });
}

int GameControllerScript::earnedStars(double seconds)
{
    // Called to refresh lastClock_, the fallback when there is no clock; in that case `seconds`
    // has no effect.
    clockReading();
    const TimerScript* clock = TimeManager.get();
    const float t = clock ? clock->readingAfter(seconds) : lastClock_;
    // Tested from the highest bound down, which agrees with Delay_fun: 240 gives 3, 239.5 gives 2,
    // 0.5 gives 0.
    return t >= kThreeStarSeconds ? 3 : t >= kTwoStarSeconds ? 2 : t >= kOneStarSeconds ? 1 : 0;
}

int GameControllerScript::loadingIndex() const
{
    return loadingProgress ? loadingProgress->buildIndex() : -1;
}

void GameControllerScript::loadAsync(int buildIndex)
{
    // A later load replaces the handle, and a progress routine already running then follows the
    // new one.
    loadingProgress = engine().scenes().loadSceneAsync(buildIndex);
}

// ---- Helpers --------------------------------------------------------------------------------

void GameControllerScript::throttleWidget(bool on)
{
    if (Image* bg = Throttle_Bg.get()) {
        bg->setEnabled(on);
    }
    if (Image* handle = Handle.get()) {
        handle->setEnabled(on);
    }
}

void GameControllerScript::objectives(bool visible)
{
    for (const ObjectRef& element : objectiveElements) {
        show(element, visible);
    }
}

void GameControllerScript::resetPlaneMaterials()
{
    // The materials are looked up by name and shared, so white goes to every plane using them.
    // Unknown names are skipped.
    for (const std::string& name : Planes_Mat) {
        if (Material* material = world().material(name)) {
            material->color = Color(1.0f, 1.0f, 1.0f, 1.0f);
        }
    }
}

void GameControllerScript::disableEngineSound()
{
    // The engine sound belongs to the aircraft; it is found by its registered type so that the
    // mission layer needs none of the aircraft's headers.
    const TypeInfo* type = TypeRegistry::global().find("AeroplaneAudio");
    if (!type) {
        return;
    }
    // A scene without such a component yields null, which the cast passes on, and nothing happens.
    if (auto* sound = dynamic_cast<Behaviour*>(world().findFirst(*type))) {
        sound->setEnabled(false);
    }
}

float GameControllerScript::clockReading()
{
    // While the clock exists its value is stored on each call; afterwards the last one stands. If
    // start read 300 and the clock then went, Delay_fun still sees 300 and gives three stars.
    if (const TimerScript* clock = TimeManager.get()) {
        lastClock_ = clock->presentLevelTimer;
    }
    return lastClock_;
}

void GameControllerScript::setListenerVolume(float volume)
{
    AudioListener::setVolume(engine(), volume);
}

} // namespace fg
