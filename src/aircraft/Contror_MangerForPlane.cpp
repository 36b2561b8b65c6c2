/*
 * Puts a mission's controls and tutorial zones into the state of one scheme. The start and the
 * three public scheme operations all end in apply, which compares each control with the chosen
 * scheme and sets it on or off, so a switch needs no knowledge of the scheme before. Pause and
 * Skip_Tutorials work outside that path, and the next scheme operation overrides the pause.
 */
#include "aircraft/Contror_MangerForPlane.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "state/PrefKeys.h"

namespace fg {
namespace {

constexpr double kStartDelay = 2.0;

// An unset reference is passed over, so a mission can leave out controls it does not have.
template <class T> void enable(const ComponentRef<T>& ref, bool on)
{
    if (T* c = ref.get()) {
        c->setEnabled(on);
    }
}

} // namespace

void Contror_MangerForPlane::start()
{
    // Missions always open in the button scheme, whatever the menu stored.
    Preferences& prefs = engine().prefs();
    // The write comes before the read below, so the switch sees 3 and takes the button case; the
    // scheme stored by the menu is replaced in the preferences too.
    prefs.setInt(PrefKeys::kControl, kButtons);
    switch (prefs.getInt(PrefKeys::kControl)) {
    case kJoystick:
        JoyStickControls_Function();
        break;
    case kTilt:
        TiltControls_Function();
        break;
    case kButtons:
        ButtonControls_Function();
        break;
    default:
        break;
    }
    engine().schedule(*this, "Delay", kStartDelay);
}

// A mission without a skip switch counts as not skipped, which leaves DoNotShow_Tutorials alone to
// decide.
bool Contror_MangerForPlane::tutorialsOn() const
{
    const SkipTutorials* skip = SkipManager_Script.get();
    return !(skip && skip->All_Off) && !DoNotShow_Tutorials;
}

void Contror_MangerForPlane::apply(Scheme scheme)
{
    // Read afresh on each call, so a skip made during the mission takes effect on the scheme zones
    // at the next scheme operation.
    const bool tutorials = tutorialsOn();
    for (const ObjectRef& zone : AllTrigger_Obj) {
        show(zone, tutorials);
    }
    // At most one of the three scheme zones is shown: tilt with tutorials on shows only
    // Tilt_Triggers, and with tutorials off all three are hidden.
    show(Joystick_Triggers, scheme == Scheme::Joystick && tutorials);
    show(Tilt_Triggers, scheme == Scheme::Tilt && tutorials);
    show(Button_Trigger, scheme == Scheme::Buttons && tutorials);
    enable(TiltSteerInputV, scheme == Scheme::Tilt);
    enable(TiltSteerInputH, scheme == Scheme::Tilt);
    enable(Joystick_Script, scheme == Scheme::Joystick);
    if (scheme == Scheme::Joystick) {
        // Only ever shown here: it stays up after the player leaves the joystick scheme.
        show(JoysticBase_img, true);
    }
    enable(Joystick_image, scheme == Scheme::Joystick);
    for (const auto& button : Axisbuttons) {
        enable(button, scheme == Scheme::Buttons);
    }
    for (const ObjectRef& image : Buttons_img) {
        show(image, scheme == Scheme::Buttons);
    }
    engine().time().setTimeScale(1.0f);
}

void Contror_MangerForPlane::JoyStickControls_Function()
{
    apply(Scheme::Joystick);
    Log::debug("Joystick Enabled");
}

void Contror_MangerForPlane::TiltControls_Function()
{
    apply(Scheme::Tilt);
    Log::debug("Tilt Enabled");
}

void Contror_MangerForPlane::ButtonControls_Function()
{
    apply(Scheme::Buttons);
    Log::debug("Buttons Enabled");
}

void Contror_MangerForPlane::Skip_Tutorials()
{
    // Touches neither the scheme's own zone nor the flags that tutorialsOn reads, so a later
    // scheme operation shows these zones again while tutorials still count as on.
    for (const ObjectRef& zone : AllTrigger_Obj) {
        show(zone, false);
    }
}

void Contror_MangerForPlane::Pause()
{
    engine().time().setTimeScale(0.0f);
}

} // namespace fg
