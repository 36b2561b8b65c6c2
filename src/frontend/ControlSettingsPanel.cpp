/*
 * Runs the settings rows with the preferences as their only store. Each step or toggle reads the
 * current setting, writes the new one and calls Refresh(), which rewrites the texts from the
 * preferences, so the panel keeps no copy that could drift. Enabling the panel hides the objects
 * in `covers`, and disabling it shows them again.
 */
#include "frontend/ControlSettingsPanel.h"

#include "aircraft/StickTuning.h"
#include "mission/HudSettings.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneObject.h"
#include "state/PrefKeys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace fg {
namespace {

constexpr int kDefaultHudSize = 100;
constexpr int kMaxTiltLevelHundredths = 9000; // a quarter turn, as the tilt reader clamps it

void setText(const ComponentRef<Text>& ref, const std::string& text)
{
    if (Text* t = ref.get()) {
        t->text = text;
    }
}

std::string percent(int value)
{
    return std::to_string(value) + " %";
}

std::string onOff(bool on)
{
    return on ? "On" : "Off";
}

// The key test tells a missing setting from a stored 0: the first gives the default, the second is
// clamped to kMinSize.
int hudSize(const Preferences& prefs)
{
    return prefs.hasKey(PrefKeys::kHudSize)
        ? std::clamp(prefs.getInt(PrefKeys::kHudSize), HudSettings::kMinSize, HudSettings::kMaxSize)
        : kDefaultHudSize;
}

// One step of `step` in `direction` (-1 or 1) from `value`, kept in low..high; 0 for another
// direction means no change.
int stepped(int value, int direction, int step, int low, int high)
{
    if (direction != 1 && direction != -1) {
        return value;
    }
    // The clamp can shorten a step: with step 10 in 0..100, 95 goes up to 100, and from there down
    // to 90.
    return std::clamp(value + direction * step, low, high);
}

} // namespace

void ControlSettingsPanel::onEnable()
{
    showCovers(false);
    Refresh();
}

void ControlSettingsPanel::onDisable()
{
    showCovers(true);
    // The dialogue closed under the rows (a resume by the back key): close them as well, so the
    // dialogue shows its own page when it opens next.
    if (!covers.empty() && object().activeSelf()) {
        // activeSelf() is still true when the panel went off for another reason than its own flag,
        // such as a parent closing. A panel without covers keeps its flag.
        object().setActive(false);
    }
}

void ControlSettingsPanel::showCovers(bool shown)
{
    for (const ObjectRef& cover : covers) {
        if (SceneObject* o = cover.get()) {
            o->setActive(shown);
        }
    }
}

void ControlSettingsPanel::stepSensitivity(int direction)
{
    Preferences& prefs = engine().prefs();
    const int now = StickTuning::fromPreferences(prefs).sensitivityPercent;
    const int next = stepped(
        now, direction, kSensitivityStep, StickTuning::kMinSensitivity, StickTuning::kMaxSensitivity);
    // Stepping against a limit with nothing stored writes nothing, so the setting goes on
    // following its default.
    if (next != now || prefs.hasKey(PrefKeys::kStickSensitivity)) {
        prefs.setInt(PrefKeys::kStickSensitivity, next);
    }
    Refresh();
}

void ControlSettingsPanel::stepDeadZone(int direction)
{
    Preferences& prefs = engine().prefs();
    const int now = StickTuning::fromPreferences(prefs).deadZonePercent;
    const int next = stepped(now, direction, kDeadZoneStep, 0, StickTuning::kMaxDeadZone);
    if (next != now || prefs.hasKey(PrefKeys::kStickDeadZone)) {
        prefs.setInt(PrefKeys::kStickDeadZone, next);
    }
    Refresh();
}

void ControlSettingsPanel::stepHudSize(int direction)
{
    Preferences& prefs = engine().prefs();
    const int now = hudSize(prefs);
    const int next = stepped(now, direction, kHudSizeStep, HudSettings::kMinSize, HudSettings::kMaxSize);
    // An existing key is rewritten even if the step changes nothing. A stored size above kMaxSize
    // reads as kMaxSize, and stepping up then stores kMaxSize in its place.
    if (next != now || prefs.hasKey(PrefKeys::kHudSize)) {
        prefs.setInt(PrefKeys::kHudSize, next);
    }
    Refresh();
}

void ControlSettingsPanel::toggleCurve()
{
    Preferences& prefs = engine().prefs();
    const bool soft = StickTuning::fromPreferences(prefs).curve == StickTuning::Curve::Soft;
    prefs.setInt(PrefKeys::kStickCurve, soft ? 0 : 1);
    Refresh();
}

void ControlSettingsPanel::toggleInvertPitch()
{
    Preferences& prefs = engine().prefs();
    // Flips the value in effect, as StickTuning reads it, instead of the raw preference.
    prefs.setInt(PrefKeys::kInvertPitch, StickTuning::fromPreferences(prefs).invertPitch ? 0 : 1);
    Refresh();
}

void ControlSettingsPanel::toggleHudOutline()
{
    Preferences& prefs = engine().prefs();
    // Only 1 counts as on, and any other value toggles to 1. Refresh() uses the same test, so the
    // two must change together.
    prefs.setInt(PrefKeys::kHudOutline, prefs.getInt(PrefKeys::kHudOutline) == 1 ? 0 : 1);
    Refresh();
}

void ControlSettingsPanel::Refresh()
{
    const Preferences& prefs = engine().prefs();
    const StickTuning stick = StickTuning::fromPreferences(prefs);
    setText(sensitivityText, percent(stick.sensitivityPercent));
    setText(curveText, stick.curve == StickTuning::Curve::Soft ? "Soft" : "Linear");
    setText(deadZoneText, percent(stick.deadZonePercent));
    setText(invertPitchText, onOff(stick.invertPitch));
    // The level is only displayed by this panel. It is stored in hundredths of a degree: 1234
    // shows as 12.3, and 12000 is clamped to 9000 and shows as 90.0.
    const int level
        = std::clamp(prefs.getInt(PrefKeys::kTiltLevel), -kMaxTiltLevelHundredths, kMaxTiltLevelHundredths);
    char degrees[32];
    std::snprintf(degrees, sizeof degrees, "%.1f\u00b0", static_cast<double>(level) / 100.0);
    setText(tiltLevelText, degrees);
    setText(hudOutlineText, onOff(prefs.getInt(PrefKeys::kHudOutline) == 1));
    setText(hudSizeText, percent(hudSize(prefs)));
}

} // namespace fg
