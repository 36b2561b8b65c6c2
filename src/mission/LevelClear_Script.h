#pragma once

#include "mission/LevelClearTrigger.h"

namespace fg {

/// The goal trigger of the small-plane missions (see LevelClearTrigger).
class LevelClear_Script : public LevelClearTrigger {
public:
    LevelClear_Script();

    static void reflect(TypeBuilder<LevelClear_Script>& t);
};

inline void LevelClear_Script::reflect(TypeBuilder<LevelClear_Script>& t)
{
    t.name("LevelClear_Script").base<LevelClearTrigger>();
}

extern template const TypeInfo& TypeRegistry::add<LevelClear_Script>();

} // namespace fg
