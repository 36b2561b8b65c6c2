// The reflection tables (TypeRegistry::add) of the component types of replays,
// compiled here once: each type's header declares its table extern, so no other file compiles it.
#include "platform/reflect/TypeBuilder.h"
#include "replay/ReplayClickProbe.h"
#include "replay/ReplayGhost.h"
#include "replay/ReplayWatch.h"

namespace fg {

template const TypeInfo& TypeRegistry::add<ReplayClickProbe>();
template const TypeInfo& TypeRegistry::add<ReplayGhost>();
template const TypeInfo& TypeRegistry::add<ReplayWatch>();

} // namespace fg
