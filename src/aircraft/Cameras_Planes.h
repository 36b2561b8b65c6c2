#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Text.h"

#include <array>

namespace fg {

/// The view button: each press shows the next of six views and writes its number, "1" to "6", on
/// the label. View 1 (slot 0) is the scene's default view; views 2 to 6 are the camera mounts of
/// the plane in the scene, found by their tags when the component starts: the first active object
/// with each tag on the button's own plane when the button is part of one, else in the scene. A mount gets an
/// audio listener the first time it is shown and its camera switched on each time; a mount the scene lacks is
/// skipped and only its number shows.
///
/// Mounts are active objects whose camera starts switched off, so that they are found and do not
/// draw until chosen.
class Cameras_Planes : public Behaviour {
public:
    static constexpr int kSlots = 6;
    /// Tags of slots 1 to 5.
    static constexpr std::array<const char*, kSlots - 1> kTags { "CameraBack", "CameraLeftWing",
        "CameraRightWing", "CameraFront", "CameraSide" };

    std::array<ObjectRef, kSlots> Cameras_Manager; ///< slot 0 set by the scene; 1-5 found by tag at start
    int Cameras_No = 1; ///< the slot the next press shows
    bool Cameraback = true; ///< slot 1 has not had its listener yet
    bool CameraLeft = true; ///< slot 3 has not had its listener yet
    bool CameraRight = true; ///< slot 4 has not had its listener yet
    bool CameraFront = true; ///< slot 5 has not had its listener yet
    bool CameraSide = true; ///< slot 2 has not had its listener yet
    ComponentRef<Text> CameraCountTxt; ///< the label with the number of the view shown

    void start() override;
    /// Bound to the view button: shows the next view.
    void Toogle_Cameras();

    static void reflect(TypeBuilder<Cameras_Planes>& t);

private:
    /// The flag that guards the listener of slot 1-5.
    bool& listenerFlag(int slot);
};

inline void Cameras_Planes::reflect(TypeBuilder<Cameras_Planes>& t)
{
    t.name("Cameras_Planes").base<Behaviour>();
    t.field("Cameras_Manager", &Cameras_Planes::Cameras_Manager);
    t.field("Cameras_No", &Cameras_Planes::Cameras_No);
    t.field("Cameraback", &Cameras_Planes::Cameraback);
    t.field("CameraLeft", &Cameras_Planes::CameraLeft);
    t.field("CameraRight", &Cameras_Planes::CameraRight);
    t.field("CameraFront", &Cameras_Planes::CameraFront);
    t.field("CameraSide", &Cameras_Planes::CameraSide);
    t.field("CameraCountTxt", &Cameras_Planes::CameraCountTxt);
    t.op("Toogle_Cameras", &Cameras_Planes::Toogle_Cameras);
}

extern template const TypeInfo& TypeRegistry::add<Cameras_Planes>();

} // namespace fg
