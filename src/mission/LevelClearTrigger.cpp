#include "mission/LevelClearTrigger.h"

#include "aircraft/AeroplaneAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PreferencesBatch.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "state/PrefKeys.h"
#include "state/ProgressRules.h"
#include "state/SceneCatalogue.h"

namespace fg {
namespace {

void switchOff(const ComponentRef<Image>& image)
{
    if (Image* i = image.get()) {
        i->setEnabled(false);
    }
}

} // namespace

void LevelClearTrigger::onTriggerEnter(Collider& other)
{
    if (!other.object().compareTag("Plane") || !arrivals_.enter(other)) {
        return;
    }
    // A mission already lost (a crash, the clock at zero) is not won by drifting into the goal.
    if (const GameControllerScript* game = GameManager.get();
        game && game->currentState == GameState::isGameOver) {
        return;
    }
    AeroplaneAudio::setSoundDecreaseShared(true);
    const int buildIndex = engine().scenes().activeSceneIndex();
    Preferences& prefs = engine().prefs();
    // Everything one clear stores (counters, record, reward marker) lands in one transaction.
    PreferencesBatch batch(prefs);
    // A scene outside the catalogue reports -1 and has no reward key of its own.
    const bool rewardFirst = isReward && buildIndex >= 0 && prefs.getInt(PrefKeys::reward(buildIndex)) == 0;
    // The reward panel runs the clock on until its freeze before the dialogue's sequence starts.
    recordProgress(buildIndex,
        rewardFirst ? kRewardFreezeDelay + GameControllerScript::kStarsShownAfter
                    : GameControllerScript::kStarsShownAfter);
    Log::debug("levelCleared");

    if (rewardFirst) {
        openRewardPanel(buildIndex);
        return;
    }
    if (GameControllerScript* game = GameManager.get()) {
        game->LevelClear();
    }
    show(StarEffects, true);
    hideMarkers();
}

void LevelClearTrigger::onTriggerExit(Collider& other)
{
    arrivals_.exit(other);
}

void LevelClearTrigger::onDisable()
{
    arrivals_.clear();
}

void LevelClearTrigger::recordProgress(int buildIndex, double starsIn)
{
    const CategoryInfo& info = SceneCatalogue::info(category_);
    if (!info.contains(buildIndex)) {
        return;
    }
    const bool timeTrial = engine().prefs().getInt(PrefKeys::kTimeTrail) == 1;
    ProgressRules::recordClear(engine().prefs(), info, buildIndex, timeTrial);
    // The stars the level-clear dialogue will show `starsIn` seconds from now, kept as the
    // mission's best, and the cash they earn (the showroom spends it).
    if (GameControllerScript* game = GameManager.get()) {
        ProgressRules::recordStars(engine().prefs(), buildIndex, game->earnedStars(starsIn));
    }
}

void LevelClearTrigger::openRewardPanel(int buildIndex)
{
    GameControllerScript* game = GameManager.get();
    if (game) {
        switchOff(game->Throttle_Bg);
        switchOff(game->Handle);
    }
    show(Reward_Panel, true);
    // The marker goes in when the panel is shown, not when it is claimed: the panel shows once.
    engine().prefs().setInt(PrefKeys::reward(buildIndex), 1);
    if (auto* sound = world().findFirst<AeroplaneAudio>()) {
        sound->setEnabled(false);
    }
    if (game) {
        game->Off_AllUi();
    }
    hideMarkers();
    engine().schedule(*this, "TimeDelay", kRewardFreezeDelay);
}

void LevelClearTrigger::On_Claimed()
{
    GameControllerScript* game = GameManager.get();
    if (game) {
        game->Button_Click();
    }
    show(StarEffects, true);
    hideMarkers();
    show(Reward_Panel, false);
    engine().time().setTimeScale(1.0f);
    if (game) {
        game->LevelClear();
    }
}

void LevelClearTrigger::TimeDelay()
{
    engine().time().setTimeScale(0.0f);
}

void LevelClearTrigger::hideMarkers()
{
    show(RectangleOtline, false);
    show(CircleObj, false);
}

} // namespace fg
