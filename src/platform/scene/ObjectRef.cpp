/*
 * References store a world pointer and a handle, and look the target up again at each get(), so
 * they never hold a stale object pointer. The world itself must outlive them.
 */
#include "platform/scene/ObjectRef.h"

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace fg {

ObjectRef::ObjectRef(const SceneObject* object)
{
    if (object) {
        world_ = &object->world();
        handle_ = object->handle();
    }
}

SceneObject* ObjectRef::get() const
{
    return world_ ? world_->resolve(handle_) : nullptr;
}

void show(const ObjectRef& ref, bool visible)
{
    // Resolved once and tested, so a target that is gone is skipped.
    if (SceneObject* o = ref.get()) {
        o->setActive(visible);
    }
}

void destroy(const ObjectRef& ref)
{
    if (SceneObject* o = ref.get()) {
        o->world().destroy(*o);
    }
}

AnyComponentRef::AnyComponentRef(const Component* component)
{
    if (component) {
        world_ = &component->world();
        handle_ = component->handle();
    }
}

Component* AnyComponentRef::get() const
{
    return world_ ? world_->resolveComponent(handle_) : nullptr;
}

} // namespace fg
