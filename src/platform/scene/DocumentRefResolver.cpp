/*
 * Answers reference paths by finding the node in the document, then using its index to pick the
 * built object. Failures come back as message strings, not exceptions.
 */
#include "platform/scene/DocumentRefResolver.h"

#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneObject.h"

namespace fg {

std::variant<ObjectRef, std::string> DocumentRefResolver::object(std::string_view path) const
{
    const int node = document_.find(path, scope_);
    if (node < 0) {
        return "no object at " + std::string(path) + " in this file";
    }
    // Relies on objects and nodes sharing indices: node 3 is `(*objects_)[3]`.
    return objects_ ? ObjectRef((*objects_)[static_cast<std::size_t>(node)]) : ObjectRef();
}

std::variant<AnyComponentRef, std::string> DocumentRefResolver::component(
    std::string_view path, const TypeInfo& type) const
{
    const int node = document_.find(path, scope_);
    if (node < 0) {
        return "no object at " + std::string(path) + " in this file";
    }
    const auto& specs = document_.nodes()[static_cast<std::size_t>(node)].components;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        // The first match in spec order wins, and a derived type counts.
        if (specs[i].type->isA(type)) {
            if (!objects_) {
                // The check has passed, but there is nothing to refer to yet.
                return AnyComponentRef();
            }
            // Components are built in the order of their specs, so the index carries over.
            return AnyComponentRef((*objects_)[static_cast<std::size_t>(node)]->components()[i].get());
        }
    }
    return "the object " + std::string(path) + " has no " + type.name;
}

} // namespace fg
