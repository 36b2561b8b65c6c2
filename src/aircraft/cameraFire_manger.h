#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace fg {

/// The opening shot of a scene: for 8 s of scaled time its cutscene camera shows the scene while
/// the minimap and the two control widgets are hidden; then the controls come back and the
/// camera and its overlays are destroyed. While the game is paused the shot waits with it.
class cameraFire_manger : public Behaviour {
public:
    static constexpr double kShotSeconds = 8.0; ///< length of the shot

    ObjectRef Minimap; ///< hidden during the shot
    ObjectRef Joystick; ///< hidden during the shot
    ObjectRef Joystick1; ///< hidden during the shot
    ObjectRef Camera_rescue; ///< the cutscene camera, destroyed at the end
    ObjectRef Cutscene_panel; ///< overlay, destroyed at the end
    ObjectRef Cutscene_panel1; ///< overlay, destroyed at the end
    ObjectRef Panel; ///< overlay, destroyed at the end

    void start() override;
    /// Run by name at the end of the shot: the controls come back, the cutscene goes.
    void Delay();

    static void reflect(TypeBuilder<cameraFire_manger>& t);
};

inline void cameraFire_manger::reflect(TypeBuilder<cameraFire_manger>& t)
{
    t.name("cameraFire_manger").base<Behaviour>();
    t.field("Minimap", &cameraFire_manger::Minimap);
    t.field("Joystick", &cameraFire_manger::Joystick);
    t.field("Joystick1", &cameraFire_manger::Joystick1);
    t.field("Camera_rescue", &cameraFire_manger::Camera_rescue);
    t.field("Cutscene_panel", &cameraFire_manger::Cutscene_panel);
    t.field("Cutscene_panel1", &cameraFire_manger::Cutscene_panel1);
    t.field("Panel", &cameraFire_manger::Panel);
    t.op("Delay", &cameraFire_manger::Delay);
}

extern template const TypeInfo& TypeRegistry::add<cameraFire_manger>();

} // namespace fg
