#pragma once

#include "mission/GameState.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/Value.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace fg {

class SceneLoad;
class TimerScript;

/// The controller of a mission scene. It owns the mission state, the time scale and the listener
/// volume while the mission runs, the in-mission dialogues (pause, control choice, level clear,
/// game over, loading) and every way out of the scene. It never decides success or failure: the
/// goal triggers call `LevelClear`, the crashes and the clock call `gameOver`, and it stages what
/// they report, freezes the game once the outcome is on screen and loads the scene the player picks.
///
/// Multi-step sequences are chains of delayed calls in scaled seconds, so they stand still while
/// the time scale is 0; every option that starts a loading caption sequence sets the time scale to
/// 1 in the same call.
class GameControllerScript : public Behaviour {
public:
    // Captions and waits (seconds) of every loading caption sequence.
    std::string text1;
    std::string text2;
    std::string text3;
    ComponentRef<Text> Text_Object; ///< caption line of the loading dialogue
    float waittimer1 = 0.0f;
    float waittimer2 = 0.0f;
    float waittimer3 = 0.0f;
    std::array<ObjectRef, 3> Stars; ///< star images of the level-clear dialogue, first star first
    int NextScene = 0; ///< own build index + 1, set at start
    ComponentRef<Image> Throttle_Bg; ///< throttle widget background
    ComponentRef<Image> Handle; ///< throttle widget handle
    ComponentRef<TimerScript> TimeManager;
    bool music_bg = false; ///< radio switch state
    GameState currentState = GameState::isObjective;
    ObjectRef playerRef; ///< the plane copy placed by instPlayer
    std::vector<ObjectRef> Planes; ///< inactive plane templates, one per "Airplane" index 0-2
    ObjectRef instPoint; ///< spawn point of the player's plane
    std::vector<std::string> Planes_Mat; ///< shared body materials of the planes
    std::vector<ObjectRef> objectiveElements; ///< in-game controls and read-outs
    ObjectRef pauseDialogue;
    ObjectRef controlDialogue;
    ObjectRef levelClearDialogue;
    ObjectRef gameOverDialogue;
    ObjectRef loadingDialogue;
    ComponentRef<AudioSource> bgMusic;
    ComponentRef<AudioSource> ClickSource;
    std::string ClickSound; ///< clip name
    ObjectRef loadingBG; ///< shown by the progress routine
    ObjectRef loadingPanel; ///< cover hidden 1 s after the start
    /// Store page opened by level-clear option 9; only http, https and store links open.
    std::string ownStorePageLink;
    std::shared_ptr<SceneLoad> loadingProgress; ///< the load under way; none until one starts

    void start() override;
    /// The back key (Escape, the phone's back key, a gamepad's B): pauses a running mission and
    /// resumes it from the pause dialogue. Other dialogues ask for a choice and keep it.
    void update() override;

    // Called by other components.
    void LevelClear();
    void gameOver();
    void GameOverInWater();
    void Off_AllUi();
    void Button_Click();
    /// Places an active copy of `Planes[index]` at `instPoint`; an index without a template places nothing.
    void instPlayer(int index);

    // Bound to buttons.
    void pauseGame();
    void pauseElements(int option);
    void levelClearMenu(int option);
    void gameOverMenu(int option);
    void controlSelectionFunction();
    void PlayMusic();
    void Play_BackgroundMusic();
    void Stop_BackgroundMusic();
    void PauseDelay();

    // Run as delayed calls by name.
    void startPanel();
    void clearScreen();
    void Delay_fun();
    void SoundDelay();
    void GameOverDelay();
    void TextOneonformenu();
    void Text_Two_onformenu();
    void Text_three_onformenu();
    void endformenu();
    void TextOneonforrestart();
    void Text_Two_onforrestart();
    void Text_three_onforrestart();
    void ends();
    void TextOneon();
    void Text_Two_on();
    void Text_three_on();
    void end();

    /// The progress routine: shows `loadingBG`, then runs once a frame until `loadingProgress` is
    /// done (or there is none).
    void showProgress();

    /// Build index of the load in `loadingProgress`; -1 when there is none.
    int loadingIndex() const;

    /// Scaled seconds from `LevelClear` to the stars of the level-clear dialogue.
    static constexpr double kStarsShownAfter = 0.8 + 0.5;

    /// The stars the level-clear dialogue will show if they appear `seconds` of scaled time from
    /// now, by what the clock will read then: 3 from 240 s left, 2 from 150 s, 1 from 1 s, else 0.
    int earnedStars(double seconds);

    static void reflect(TypeBuilder<GameControllerScript>& t);

private:
    /// First step of a caption sequence: the caption line on with `text1`, then `next` later.
    void firstCaption(const char* next);
    void caption(const std::string& text, const char* next, float wait);
    void loadAsync(int buildIndex);
    void throttleWidget(bool on);
    void objectives(bool visible);
    void resetPlaneMaterials();
    void disableEngineSound();
    float clockReading();
    bool anyDialogueOpen() const;
    void setListenerVolume(float volume);

    float lastClock_ = 0.0f; ///< the clock's last reading, kept for when the clock is gone (free roam)
    bool cleared_ = false; ///< LevelClear was called: the dialogue is on its way, no pause over it
};

} // namespace fg

// The clock and the controller refer to each other; each reflection table needs the other class
// complete, so it comes after both.
#include "mission/TimerScript.h"

namespace fg {

inline void GameControllerScript::reflect(TypeBuilder<GameControllerScript>& t)
{
    t.name("GameControllerScript").base<Behaviour>();
    t.field("text1", &GameControllerScript::text1);
    t.field("text2", &GameControllerScript::text2);
    t.field("text3", &GameControllerScript::text3);
    t.field("Text_Object", &GameControllerScript::Text_Object);
    t.field("waittimer1", &GameControllerScript::waittimer1);
    t.field("waittimer2", &GameControllerScript::waittimer2);
    t.field("waittimer3", &GameControllerScript::waittimer3);
    t.field("Stars", &GameControllerScript::Stars);
    t.field("NextScene", &GameControllerScript::NextScene);
    t.field("Throttle_Bg", &GameControllerScript::Throttle_Bg);
    t.field("Handle", &GameControllerScript::Handle);
    t.field("TimeManager", &GameControllerScript::TimeManager);
    t.field("music_bg", &GameControllerScript::music_bg);
    t.field("currentState", &GameControllerScript::currentState,
        { "isObjective", "isControlSelection", "isGamePlay", "isPause", "isLevelClear", "isGameOver",
            "isLoading", "isRewind" });
    t.field("playerRef", &GameControllerScript::playerRef);
    t.field("Planes", &GameControllerScript::Planes);
    t.field("instPoint", &GameControllerScript::instPoint);
    t.asset("Planes_Mat", &GameControllerScript::Planes_Mat, AssetKind::Material);
    t.field("objectiveElements", &GameControllerScript::objectiveElements);
    t.field("pauseDialogue", &GameControllerScript::pauseDialogue);
    t.field("controlDialogue", &GameControllerScript::controlDialogue);
    t.field("levelClearDialogue", &GameControllerScript::levelClearDialogue);
    t.field("gameOverDialogue", &GameControllerScript::gameOverDialogue);
    t.field("loadingDialogue", &GameControllerScript::loadingDialogue);
    t.field("bgMusic", &GameControllerScript::bgMusic);
    t.field("ClickSource", &GameControllerScript::ClickSource);
    t.asset("ClickSound", &GameControllerScript::ClickSound, AssetKind::Clip);
    t.field("loadingBG", &GameControllerScript::loadingBG);
    t.field("loadingPanel", &GameControllerScript::loadingPanel);
    t.field("ownStorePageLink", &GameControllerScript::ownStorePageLink);
    // The load handle reads as the build index it loads (-1 for none); only the controller sets it.
    FieldInfo progress;
    progress.name = "loadingProgress";
    progress.kind = FieldKind::Int;
    progress.get = [](const Component& c) {
        return Value(static_cast<const GameControllerScript&>(c).loadingIndex());
    };
    progress.set = [](Component&, const Value&) { return false; };
    t.info().fields.push_back(std::move(progress));

    t.op("LevelClear", &GameControllerScript::LevelClear);
    t.op("gameOver", &GameControllerScript::gameOver);
    t.op("GameOverInWater", &GameControllerScript::GameOverInWater);
    t.op("Off_AllUi", &GameControllerScript::Off_AllUi);
    t.op("Button_Click", &GameControllerScript::Button_Click);
    t.op("instPlayer", &GameControllerScript::instPlayer);
    t.op("pauseGame", &GameControllerScript::pauseGame);
    t.op("pauseElements", &GameControllerScript::pauseElements);
    t.op("levelClearMenu", &GameControllerScript::levelClearMenu);
    t.op("gameOverMenu", &GameControllerScript::gameOverMenu);
    t.op("controlSelectionFunction", &GameControllerScript::controlSelectionFunction);
    t.op("PlayMusic", &GameControllerScript::PlayMusic);
    t.op("Play_BackgroundMusic", &GameControllerScript::Play_BackgroundMusic);
    t.op("Stop_BackgroundMusic", &GameControllerScript::Stop_BackgroundMusic);
    t.op("PauseDelay", &GameControllerScript::PauseDelay);
    t.op("startPanel", &GameControllerScript::startPanel);
    t.op("clearScreen", &GameControllerScript::clearScreen);
    t.op("Delay_fun", &GameControllerScript::Delay_fun);
    t.op("SoundDelay", &GameControllerScript::SoundDelay);
    t.op("GameOverDelay", &GameControllerScript::GameOverDelay);
    t.op("TextOneonformenu", &GameControllerScript::TextOneonformenu);
    t.op("Text_Two_onformenu", &GameControllerScript::Text_Two_onformenu);
    t.op("Text_three_onformenu", &GameControllerScript::Text_three_onformenu);
    t.op("endformenu", &GameControllerScript::endformenu);
    t.op("TextOneonforrestart", &GameControllerScript::TextOneonforrestart);
    t.op("Text_Two_onforrestart", &GameControllerScript::Text_Two_onforrestart);
    t.op("Text_three_onforrestart", &GameControllerScript::Text_three_onforrestart);
    t.op("ends", &GameControllerScript::ends);
    t.op("TextOneon", &GameControllerScript::TextOneon);
    t.op("Text_Two_on", &GameControllerScript::Text_Two_on);
    t.op("Text_three_on", &GameControllerScript::Text_three_on);
    t.op("end", &GameControllerScript::end);
    t.op("showProgress", &GameControllerScript::showProgress);
}

extern template const TypeInfo& TypeRegistry::add<GameControllerScript>();

} // namespace fg
