#pragma once

#include "hazards/PlaneResetZone.h"

namespace fg {

/// A reset zone (see PlaneResetZone) with the headings 110° on the runway and 38° elsewhere.
class Reset_Plane : public PlaneResetZone {
public:
    Reset_Plane()
        : PlaneResetZone(110.0f, 38.0f)
    {
    }

    static void reflect(TypeBuilder<Reset_Plane>& t);
};

inline void Reset_Plane::reflect(TypeBuilder<Reset_Plane>& t)
{
    t.name("Reset_Plane").base<PlaneResetZone>();
}

extern template const TypeInfo& TypeRegistry::add<Reset_Plane>();

} // namespace fg
