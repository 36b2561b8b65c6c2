#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

#include <string>

namespace fg {

/// Two buttons that leave a mission scene at once, without the loading captions: back to the first
/// small-plane mission (whatever scene the button sits in) or to the menu.
class Restart_LevelPlane : public Behaviour {
public:
    std::string Plane_mat; ///< plane body material, made opaque white again on a restart
    std::string Plane_passengermat; ///< passenger-plane body material, likewise

    /// Time scale 1, listener volume 1, the two materials opaque white, then build index 1.
    void Restart_Level();
    /// Build index 0, the menu.
    void Main_menu();

    static void reflect(TypeBuilder<Restart_LevelPlane>& t);
};

inline void Restart_LevelPlane::reflect(TypeBuilder<Restart_LevelPlane>& t)
{
    t.name("Restart_LevelPlane").base<Behaviour>();
    t.asset("Plane_mat", &Restart_LevelPlane::Plane_mat, AssetKind::Material);
    t.asset("Plane_passengermat", &Restart_LevelPlane::Plane_passengermat, AssetKind::Material);
    t.op("Restart_Level", &Restart_LevelPlane::Restart_Level);
    t.op("Main_menu", &Restart_LevelPlane::Main_menu);
}

extern template const TypeInfo& TypeRegistry::add<Restart_LevelPlane>();

} // namespace fg
