#pragma once

#include "aircraft/Airliner777.h"

namespace fg {

/// The same gear as `Airliner777`, under the name some planes carry.
class Airliner_gearscript : public Airliner777 {
public:
    static void reflect(TypeBuilder<Airliner_gearscript>& t);
};

inline void Airliner_gearscript::reflect(TypeBuilder<Airliner_gearscript>& t)
{
    t.name("Airliner_gearscript").base<Airliner777>();
}

extern template const TypeInfo& TypeRegistry::add<Airliner_gearscript>();

} // namespace fg
