#pragma once

#include "hazards/PlaneResetZone.h"

namespace fg {

/// A reset zone (see PlaneResetZone) with the headings 90° on the runway and 38° elsewhere.
class Reset_PlaneLevel3 : public PlaneResetZone {
public:
    Reset_PlaneLevel3()
        : PlaneResetZone(90.0f, 38.0f)
    {
    }

    static void reflect(TypeBuilder<Reset_PlaneLevel3>& t);
};

inline void Reset_PlaneLevel3::reflect(TypeBuilder<Reset_PlaneLevel3>& t)
{
    t.name("Reset_PlaneLevel3").base<PlaneResetZone>();
}

extern template const TypeInfo& TypeRegistry::add<Reset_PlaneLevel3>();

} // namespace fg
