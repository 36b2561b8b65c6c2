#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Text.h"

#include <vector>

namespace fg {

/// The flight-control rows of the menu's settings screen: stick sensitivity, response curve, dead
/// zone, invert pitch, the tilt level and the HUD's outline and size. Each button steps or flips
/// one setting, writes its key at once and shows the new value; the missions read the keys when
/// they start. A key the player never changed stays absent, so the game steers and draws as it
/// does without these settings. Stored values outside a range show (and step from) the nearest
/// value inside it, as the missions read them.
///
/// The "level here" button belongs to a `TiltCalibration` beside this panel; its binding list
/// ends with `Refresh` so the new level shows.
///
/// Inside another dialogue (the mission's pause dialogue) the rows stand in for that dialogue's
/// own page: `covers` lists its objects, which are off while the rows show and on again when they
/// close. Closing the dialogue under the rows closes them too, so it opens on its own page again.
class ControlSettingsPanel : public Behaviour {
public:
    static constexpr int kSensitivityStep = 10; ///< percent per press
    static constexpr int kDeadZoneStep = 2; ///< percent per press
    static constexpr int kHudSizeStep = 10; ///< percent per press

    ComponentRef<Text> sensitivityText; ///< "100 %"
    ComponentRef<Text> curveText; ///< "Linear" or "Soft"
    ComponentRef<Text> deadZoneText; ///< "0 %"
    ComponentRef<Text> invertPitchText; ///< "On" or "Off"
    ComponentRef<Text> tiltLevelText; ///< the stored level roll, "0.0°"
    ComponentRef<Text> hudOutlineText; ///< "On" or "Off"
    ComponentRef<Text> hudSizeText; ///< "100 %"
    std::vector<ObjectRef> covers; ///< the page the rows stand in for; empty in a screen of their own

    /// Shows the stored values each time the rows are shown.
    void onEnable() override;
    /// Brings `covers` back.
    void onDisable() override;

    /// Direction -1 or 1 (other values do nothing): one step down or up, kept in the range.
    void stepSensitivity(int direction);
    void stepDeadZone(int direction);
    void stepHudSize(int direction);
    void toggleCurve();
    void toggleInvertPitch();
    void toggleHudOutline();
    /// Shows every stored value again.
    void Refresh();

    static void reflect(TypeBuilder<ControlSettingsPanel>& t);

private:
    void showCovers(bool shown);
};

inline void ControlSettingsPanel::reflect(TypeBuilder<ControlSettingsPanel>& t)
{
    t.name("ControlSettingsPanel").base<Behaviour>();
    t.field("sensitivityText", &ControlSettingsPanel::sensitivityText);
    t.field("curveText", &ControlSettingsPanel::curveText);
    t.field("deadZoneText", &ControlSettingsPanel::deadZoneText);
    t.field("invertPitchText", &ControlSettingsPanel::invertPitchText);
    t.field("tiltLevelText", &ControlSettingsPanel::tiltLevelText);
    t.field("hudOutlineText", &ControlSettingsPanel::hudOutlineText);
    t.field("hudSizeText", &ControlSettingsPanel::hudSizeText);
    t.field("covers", &ControlSettingsPanel::covers);
    t.op("stepSensitivity", &ControlSettingsPanel::stepSensitivity);
    t.op("stepDeadZone", &ControlSettingsPanel::stepDeadZone);
    t.op("stepHudSize", &ControlSettingsPanel::stepHudSize);
    t.op("toggleCurve", &ControlSettingsPanel::toggleCurve);
    t.op("toggleInvertPitch", &ControlSettingsPanel::toggleInvertPitch);
    t.op("toggleHudOutline", &ControlSettingsPanel::toggleHudOutline);
    t.op("Refresh", &ControlSettingsPanel::Refresh);
}

extern template const TypeInfo& TypeRegistry::add<ControlSettingsPanel>();

} // namespace fg
