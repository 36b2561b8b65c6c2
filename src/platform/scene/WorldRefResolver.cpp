/*
 * Both lookups hand back either a reference or an error text naming the path, so callers check
 * which alternative the variant holds instead of testing for null.
 */
#include "platform/scene/WorldRefResolver.h"

#include "platform/scene/World.h"

namespace fg {

std::variant<ObjectRef, std::string> WorldRefResolver::object(std::string_view path) const
{
    SceneObject* o = world_.find(path);
    if (!o) {
        return "no object at " + std::string(path);
    }
    return ObjectRef(o);
}

std::variant<AnyComponentRef, std::string> WorldRefResolver::component(
    std::string_view path, const TypeInfo& type) const
{
    SceneObject* o = world_.find(path);
    if (!o) {
        return "no object at " + std::string(path);
    }
    Component* c = o->getComponent(type);
    // The object exists here, so this text names the missing type instead.
    if (!c) {
        return "the object " + std::string(path) + " has no " + type.name;
    }
    return AnyComponentRef(c);
}

} // namespace fg
