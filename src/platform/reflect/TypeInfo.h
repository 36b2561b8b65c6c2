#pragma once

#include "platform/reflect/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fg {

class Component;
struct TypeInfo;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Color,
    Enum,
    ObjectRef,
    ComponentRef,
    Asset,
    Bindings,
    Json,
    List, ///< a list whose elements are of `elementKind`
};

/// What an asset field names; scene files refer to assets by name.
enum class AssetKind { None, Clip, Material, Picture, Texture, Mesh };

const char* fieldKindName(FieldKind kind);

/// One registered field of a component type.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    FieldKind elementKind = FieldKind::Int; ///< for lists
    const TypeInfo* refType = nullptr; ///< for component references (and lists of them)
    AssetKind assetKind = AssetKind::None; ///< for assets (and lists of them)
    std::size_t fixedLength = 0; ///< for std::array lists: the length a value must have
    std::vector<std::string> enumNames; ///< for enums: the name of each value, 0 first
    bool nonNegative = false; ///< numbers (and every vector component) are 0 or more
    std::function<Value(const Component&)> get;
    /// Writes a value of this field's kind; false when the value has another kind or is refused.
    std::function<bool(Component&, const Value&)> set;
    Value defaultValue; ///< read from a freshly made instance

    /// The kind that one value of this field has (the element kind for lists).
    FieldKind valueKind() const { return kind == FieldKind::List ? elementKind : kind; }
};

/// One operation callable by name: by buttons, delayed calls, the scenario runner.
struct OperationInfo {
    std::string name;
    bool takesInt = false;
    std::function<void(Component&, int)> call; ///< the int is ignored when `takesInt` is false
};

/// Everything the engine knows of a component type.
struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::uint32_t id = 0; ///< dense, from 0, in registration order
    std::function<std::unique_ptr<Component>()> create; ///< empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<std::uint32_t> ancestry; ///< ids of this type and all its bases, this type first

    /// Looks the field up here and in the bases.
    const FieldInfo* field(std::string_view fieldName) const;
    const OperationInfo* operation(std::string_view opName) const;
    bool isA(const TypeInfo& other) const;
    /// Every field of this type and its bases, bases first.
    std::vector<const FieldInfo*> allFields() const;
};

} // namespace fg
