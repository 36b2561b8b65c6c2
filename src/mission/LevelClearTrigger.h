#pragma once

#include "mission/BodyArrivals.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "state/PlaneCategory.h"

namespace fg {

class GameControllerScript;

/// The goal of a mission: a trigger volume that clears the mission when the player's plane (tag
/// "Plane") enters it. It records the progress of its plane category, shows the one-time reward
/// panel where the mission offers one, and hands over to the controller's level-clear sequence.
///
/// The three categories differ only in their constants (SceneCatalogue); `LevelClear_Script`,
/// `LevelClear_PassengerPlane` and `LevelClear_CargoPlane` pick them. Progress is written only when
/// the running scene is one of the category's missions, so a goal placed in any other scene clears
/// the level without opening missions of a category it does not belong to.
///
/// It keeps nothing in the store of its own: every arrival runs the whole sequence again. An arrival
/// is the plane coming in: the first of its "Plane" colliders to enter; the plane arrives again
/// only once all of them have left. Once the mission controller has declared the mission lost, the
/// goal lets the plane through.
class LevelClearTrigger : public Behaviour {
public:
    static constexpr double kRewardFreezeDelay = 0.5; ///< seconds from the reward panel to the freeze

    ObjectRef RectangleOtline; ///< goal marker outline, hidden on arrival
    ObjectRef CircleObj; ///< goal marker circle, hidden on arrival
    ComponentRef<GameControllerScript> GameManager;
    ObjectRef StarEffects; ///< celebration, shown when the level-clear sequence starts
    bool isReward = false; ///< this mission offers a one-time reward panel
    ObjectRef Reward_Panel; ///< inactive in the scene; its claim button calls On_Claimed

    PlaneCategory category() const { return category_; }

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onDisable() override;

    /// Bound to the reward panel's claim button: closes the panel and clears the level.
    void On_Claimed();
    /// Run by name 0.5 s after the reward panel opens: freezes the game under it.
    void TimeDelay();

    static void reflect(TypeBuilder<LevelClearTrigger>& t);

protected:
    explicit LevelClearTrigger(PlaneCategory category)
        : category_(category)
    {
    }

private:
    void recordProgress(int buildIndex, double starsIn);
    void openRewardPanel(int buildIndex);
    void hideMarkers();

    PlaneCategory category_;
    BodyArrivals arrivals_;
};

} // namespace fg

#include "mission/GameControllerScript.h"

namespace fg {

inline void LevelClearTrigger::reflect(TypeBuilder<LevelClearTrigger>& t)
{
    t.name("LevelClearTrigger").base<Behaviour>();
    t.field("RectangleOtline", &LevelClearTrigger::RectangleOtline);
    t.field("CircleObj", &LevelClearTrigger::CircleObj);
    t.field("GameManager", &LevelClearTrigger::GameManager);
    t.field("StarEffects", &LevelClearTrigger::StarEffects);
    t.field("isReward", &LevelClearTrigger::isReward);
    t.field("Reward_Panel", &LevelClearTrigger::Reward_Panel);
    t.op("On_Claimed", &LevelClearTrigger::On_Claimed);
    t.op("TimeDelay", &LevelClearTrigger::TimeDelay);
}

extern template const TypeInfo& TypeRegistry::add<LevelClearTrigger>();

} // namespace fg
