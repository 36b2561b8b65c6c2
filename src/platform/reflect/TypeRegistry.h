#pragma once

#include "platform/reflect/TypeInfo.h"

#include <deque>
#include <string_view>
#include <unordered_map>

namespace fg {

template <class T> class TypeBuilder;

/// All component types by name. Types register themselves on first use through `typeOf<T>()`,
/// which runs the type's `reflect` table; `add<T>()` does the same explicitly, so that a program
/// can list the types that scene files may name before it loads one.
class TypeRegistry {
public:
    static TypeRegistry& global();

    template <class T> const TypeInfo& add();

    const TypeInfo* find(std::string_view name) const;
    std::size_t size() const { return types_.size(); }
    const TypeInfo& at(std::uint32_t id) const { return types_[id]; }

    /// Adds a type by hand (the builder calls this); the name must be new.
    TypeInfo& create(std::string name);

private:
    std::deque<TypeInfo> types_; // stable addresses
    std::unordered_map<std::string, std::uint32_t> byName_;
};

template <class T> const TypeInfo& typeOf()
{
    // Not a static initialiser: a type whose fields refer to itself asks for itself while registering.
    static const TypeInfo* info = nullptr;
    if (!info) {
        info = &TypeRegistry::global().add<T>();
    }
    return *info;
}

} // namespace fg
