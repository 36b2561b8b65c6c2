#pragma once

#include "hazards/PlaneResetZone.h"

namespace fg {

/// A reset zone (see PlaneResetZone) with the headings 90° on the runway and 144° elsewhere.
class Reset_PlaneLevel2 : public PlaneResetZone {
public:
    Reset_PlaneLevel2()
        : PlaneResetZone(90.0f, 144.0f)
    {
    }

    static void reflect(TypeBuilder<Reset_PlaneLevel2>& t);
};

inline void Reset_PlaneLevel2::reflect(TypeBuilder<Reset_PlaneLevel2>& t)
{
    t.name("Reset_PlaneLevel2").base<PlaneResetZone>();
}

extern template const TypeInfo& TypeRegistry::add<Reset_PlaneLevel2>();

} // namespace fg
