/*
 * Stores the scheme picked on the menu as a number and loads the first mission at once. The three
 * scheme buttons share one path through choose, while Reset erases the preferences and stays in
 * the current scene.
 */
#include "aircraft/Changing_Controls.h"

#include "aircraft/Contror_MangerForPlane.h"
#include "platform/core/Engine.h"
#include "state/PrefKeys.h"

namespace fg {

void Changing_Controls::choose(int scheme)
{
    engine().prefs().setInt(PrefKeys::kControl, scheme);
    engine().scenes().loadScene(kFirstMission);
}

void Changing_Controls::Joystcik_Fun()
{
    choose(Contror_MangerForPlane::kJoystick);
}

void Changing_Controls::Tilt_Fun()
{
    choose(Contror_MangerForPlane::kTilt);
}

void Changing_Controls::Buttons_Fun()
{
    choose(Contror_MangerForPlane::kButtons);
}

void Changing_Controls::Reset()
{
    engine().prefs().deleteAll();
}

} // namespace fg
