#include "app/GameTypes.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

void registerAllTypes(TypeRegistry& registry)
{
    registry.add<Component>();
    registry.add<Behaviour>();
}

} // namespace fg
