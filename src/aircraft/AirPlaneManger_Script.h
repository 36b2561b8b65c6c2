#pragma once

#include "aircraft/AeroplaneAudio.h"
#include "aircraft/AeroplaneUserControl4Axis.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/FollowCamera.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <array>

namespace fg {

/// Plane switching in a scene with three planes at once: each press of the plane button hands
/// the controls to the next plane. The follow camera glides over to it, only its engine is heard,
/// its own buttons show, and the other two planes stand frozen where they are.
///
/// Presses select planes 1, 2, 0, 1, and so on; which plane is under control before the first
/// press is the scene's own setting.
class AirPlaneManger_Script : public Behaviour {
public:
    static constexpr int kPlanes = 3;
    /// How fast the camera closes in on each plane (1/s).
    static constexpr std::array<float, kPlanes> kMoveSpeeds { 5.0f, 22.0f, 15.0f };

    ComponentRef<FollowCamera> Camera_Script; ///< the camera that follows the plane under control
    std::array<ObjectRef, kPlanes> CamTransform_Planes; ///< the point of each plane the camera follows
    int Cam_Count = 1; ///< the plane the next press selects
    std::array<ComponentRef<AeroplaneUserControl4Axis>, kPlanes> AeroplaneController; ///< each plane's input
    std::array<ComponentRef<Rigidbody>, kPlanes> AirplanesRg; ///< each plane's body
    std::array<ComponentRef<AeroplaneAudio>, kPlanes> Audio_Scripts; ///< each plane's engine sound
    std::array<ObjectRef, kPlanes> Cam_Btns; ///< each plane's own on-screen buttons

    void start() override;
    /// Bound to the plane button: hands the controls to the next plane.
    void Aeroplane_Selection();

    static void reflect(TypeBuilder<AirPlaneManger_Script>& t);
};

inline void AirPlaneManger_Script::reflect(TypeBuilder<AirPlaneManger_Script>& t)
{
    t.name("AirPlaneManger_Script").base<Behaviour>();
    t.field("Camera_Script", &AirPlaneManger_Script::Camera_Script);
    t.field("CamTransform_Planes", &AirPlaneManger_Script::CamTransform_Planes);
    t.field("Cam_Count", &AirPlaneManger_Script::Cam_Count);
    t.field("AeroplaneController", &AirPlaneManger_Script::AeroplaneController);
    t.field("AirplanesRg", &AirPlaneManger_Script::AirplanesRg);
    t.field("Audio_Scripts", &AirPlaneManger_Script::Audio_Scripts);
    t.field("Cam_Btns", &AirPlaneManger_Script::Cam_Btns);
    t.op("Aeroplane_Selection", &AirPlaneManger_Script::Aeroplane_Selection);
}

extern template const TypeInfo& TypeRegistry::add<AirPlaneManger_Script>();

} // namespace fg
