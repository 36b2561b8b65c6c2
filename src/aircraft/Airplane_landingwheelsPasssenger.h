#pragma once

#include "aircraft/Airplane_landingWheels.h"

namespace fg {

/// Wheels that retract from altitude read-out 100 up and come down below 30; between the two they
/// stay as they are. Both tests run every frame.
class Airplane_landingwheelsPasssenger : public Airplane_landingWheels {
public:
    static constexpr int kLowerReadout = 30;

    void update() override;

    static void reflect(TypeBuilder<Airplane_landingwheelsPasssenger>& t);
};

inline void Airplane_landingwheelsPasssenger::reflect(TypeBuilder<Airplane_landingwheelsPasssenger>& t)
{
    t.name("Airplane_landingwheelsPasssenger").base<Airplane_landingWheels>();
}

extern template const TypeInfo& TypeRegistry::add<Airplane_landingwheelsPasssenger>();

} // namespace fg
