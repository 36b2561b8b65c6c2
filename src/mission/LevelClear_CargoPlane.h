#pragma once

#include "mission/LevelClearTrigger.h"

namespace fg {

/// The goal trigger of the cargo-plane missions (see LevelClearTrigger).
class LevelClear_CargoPlane : public LevelClearTrigger {
public:
    LevelClear_CargoPlane();

    static void reflect(TypeBuilder<LevelClear_CargoPlane>& t);
};

inline void LevelClear_CargoPlane::reflect(TypeBuilder<LevelClear_CargoPlane>& t)
{
    t.name("LevelClear_CargoPlane").base<LevelClearTrigger>();
}

extern template const TypeInfo& TypeRegistry::add<LevelClear_CargoPlane>();

} // namespace fg
