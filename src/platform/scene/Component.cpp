/*
 * Reaches the transform, world and engine through the owning object, unchecked, so `object_` must
 * be set before any of these is called.
 */
#include "platform/scene/Component.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace fg {

Transform& Component::transform() const
{
    return object_->transform();
}
World& Component::world() const
{
    return object_->world();
}
Engine& Component::engine() const
{
    return object_->world().engine();
}

void Component::reflect(TypeBuilder<Component>& t)
{
    t.name("Component");
}

} // namespace fg
