#pragma once

#include "mission/LevelClearTrigger.h"

namespace fg {

/// The goal trigger of the passenger-plane missions (see LevelClearTrigger).
class LevelClear_PassengerPlane : public LevelClearTrigger {
public:
    LevelClear_PassengerPlane();

    static void reflect(TypeBuilder<LevelClear_PassengerPlane>& t);
};

inline void LevelClear_PassengerPlane::reflect(TypeBuilder<LevelClear_PassengerPlane>& t)
{
    t.name("LevelClear_PassengerPlane").base<LevelClearTrigger>();
}

extern template const TypeInfo& TypeRegistry::add<LevelClear_PassengerPlane>();

} // namespace fg
