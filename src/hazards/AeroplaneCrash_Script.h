#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <array>

namespace fg {

/// The opening cutscene of a mission: for 5 s its own rescue camera shows a display copy of the
/// plane the player chose (by "Airplane") with the controls hidden; then it removes its camera and
/// overlays, hides the display planes, brings the controls back and starts the pilot sequence.
class AeroplaneCrash_Script : public Behaviour {
public:
    static constexpr double kShotSeconds = 5.0; ///< length of the shot

    ObjectRef Minimap; ///< hidden during the shot
    ObjectRef Joystick; ///< hidden during the shot
    ObjectRef Joystick1; ///< hidden during the shot
    ObjectRef Camera_rescue; ///< the cutscene camera, destroyed at the hand-over
    ObjectRef Cutscene_panel; ///< overlay, destroyed at the hand-over
    ObjectRef Cutscene_panel1; ///< overlay, destroyed at the hand-over
    ObjectRef Panel; ///< overlay, destroyed at the hand-over
    ObjectRef PilotController_Script; ///< inactive object of the pilot sequence, activated at the hand-over
    std::array<ObjectRef, 3> Airplanes_Sample; ///< display planes, by plane index 0-2

    void start() override;
    /// Run by name at the end of the shot: the hand-over.
    void Delay();

    static void reflect(TypeBuilder<AeroplaneCrash_Script>& t);
};

inline void AeroplaneCrash_Script::reflect(TypeBuilder<AeroplaneCrash_Script>& t)
{
    t.name("AeroplaneCrash_Script").base<Behaviour>();
    t.field("Minimap", &AeroplaneCrash_Script::Minimap);
    t.field("Joystick", &AeroplaneCrash_Script::Joystick);
    t.field("Joystick1", &AeroplaneCrash_Script::Joystick1);
    t.field("Camera_rescue", &AeroplaneCrash_Script::Camera_rescue);
    t.field("Cutscene_panel", &AeroplaneCrash_Script::Cutscene_panel);
    t.field("Cutscene_panel1", &AeroplaneCrash_Script::Cutscene_panel1);
    t.field("Panel", &AeroplaneCrash_Script::Panel);
    t.field("PilotController_Script", &AeroplaneCrash_Script::PilotController_Script);
    t.field("Airplanes_Sample", &AeroplaneCrash_Script::Airplanes_Sample);
    t.op("Delay", &AeroplaneCrash_Script::Delay);
}

extern template const TypeInfo& TypeRegistry::add<AeroplaneCrash_Script>();

} // namespace fg
