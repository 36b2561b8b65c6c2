#pragma once

#include "platform/anim/TweenPlayer.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <array>
#include <string>

namespace fg {

class GameControllerScript;

/// The mission clock: counts the seconds left down from the scene's start value, one tick a second
/// of scaled time (the first at once), shows them on a slider and, in time trials, as a clock text;
/// takes a star off the heads-up display at 240, 150 and 60 seconds left (not in time trials) and
/// ends the mission through the controller's `gameOver` while it reads 0. In free roam there is no
/// clock: it hides the star panel and removes its own object.
class TimerScript : public Behaviour {
public:
    float presentLevelTimer = 0.0f; ///< seconds left; the scene value is the start value
    int mins = 0; ///< minutes field of the display
    int secs = 0; ///< seconds field of the display
    int countMilliSecond = 0; ///< frame counter behind the third display field, 0-59
    ComponentRef<Text> gameTime; ///< clock text; enabled only in time trials
    ComponentRef<GameControllerScript> GameManagerScript;
    ObjectRef Star_panel;
    ComponentRef<Slider> Slider_Time; ///< set to the seconds left after each tick
    std::array<ComponentRef<TweenPlayer>, 3> Stars; ///< tween players of the first, second, third star
    std::array<ObjectRef, 3> Star_Black; ///< "lost" overlays, inactive in the scene
    std::array<ObjectRef, 3> Star_Yellow; ///< earned-star images

    void start() override;
    void update() override;
    /// The tick: one second off the clock.
    void Delay();
    /// What the clock will read `seconds` of scaled time from now: the reading less the ticks
    /// due by then.
    float readingAfter(double seconds) const;

    /// "{0:00}:{1:00}:{2:00}": each field at least two digits, a minus sign before negative values.
    static std::string formatClock(int minutes, int seconds, int third);

    static void reflect(TypeBuilder<TimerScript>& t);

private:
    void loseStar(std::size_t star);
};

} // namespace fg

// The clock and the controller refer to each other; each reflection table needs the other class
// complete, so it comes after both.
#include "mission/GameControllerScript.h"

namespace fg {

inline void TimerScript::reflect(TypeBuilder<TimerScript>& t)
{
    t.name("TimerScript").base<Behaviour>();
    t.field("presentLevelTimer", &TimerScript::presentLevelTimer);
    t.field("mins", &TimerScript::mins);
    t.field("secs", &TimerScript::secs);
    t.field("countMilliSecond", &TimerScript::countMilliSecond);
    t.field("gameTime", &TimerScript::gameTime);
    t.field("GameManagerScript", &TimerScript::GameManagerScript);
    t.field("Star_panel", &TimerScript::Star_panel);
    t.field("Slider_Time", &TimerScript::Slider_Time);
    t.field("Stars", &TimerScript::Stars);
    t.field("Star_Black", &TimerScript::Star_Black);
    t.field("Star_Yellow", &TimerScript::Star_Yellow);
    t.op("Delay", &TimerScript::Delay);
}

extern template const TypeInfo& TypeRegistry::add<TimerScript>();

} // namespace fg
