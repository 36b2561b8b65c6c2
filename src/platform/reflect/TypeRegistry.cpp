/*
 * Keeps the type entries in a deque and maps each name to its index there, which is also the
 * type's id.
 */
#include "platform/reflect/TypeRegistry.h"

#include <stdexcept>

namespace fg {

TypeRegistry& TypeRegistry::global()
{
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::create(std::string name)
{
    if (byName_.contains(name)) {
        // Two classes claiming one type name is a programming error caught at start-up.
        throw std::logic_error("component type registered twice: " + name);
    }
    // Growing a deque at its end leaves references to its elements valid, so base pointers and
    // cached entries survive later registrations.
    TypeInfo& info = types_.emplace_back();
    info.id = static_cast<std::uint32_t>(types_.size() - 1);
    info.name = std::move(name);
    info.ancestry.push_back(info.id);
    byName_.emplace(info.name, info.id);
    return info;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const
{
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : &types_[it->second];
}

} // namespace fg
