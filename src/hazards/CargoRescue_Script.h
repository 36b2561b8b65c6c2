#pragma once

#include "hazards/RescueZone.h"

namespace fg {

/// A crate drop (see RescueZone for the button). `Rescue` shows the crates and the camera that
/// watches them and hides the button; 2 seconds of game time later (`Delay`) the camera goes and
/// the goal trigger is switched on.
class CargoRescue_Script : public RescueZone {
public:
    static constexpr double kShowDelay = 2.0;

    ObjectRef Crates; ///< the delivered crates, inactive until the rescue
    ObjectRef CameraShowingCrates; ///< a camera that shows the crates for the wait

    /// Bound to the rescue button.
    void Rescue();
    /// Run by name 2 s after the rescue.
    void Delay();

    static void reflect(TypeBuilder<CargoRescue_Script>& t);
};

inline void CargoRescue_Script::reflect(TypeBuilder<CargoRescue_Script>& t)
{
    t.name("CargoRescue_Script").base<RescueZone>();
    t.field("Crates", &CargoRescue_Script::Crates);
    t.field("CameraShowingCrates", &CargoRescue_Script::CameraShowingCrates);
    t.op("Rescue", &CargoRescue_Script::Rescue);
    t.op("Delay", &CargoRescue_Script::Delay);
}

extern template const TypeInfo& TypeRegistry::add<CargoRescue_Script>();

} // namespace fg
