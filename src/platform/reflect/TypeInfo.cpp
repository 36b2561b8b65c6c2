/*
 * Answers lookups on registered type entries by following the base pointers, except for the
 * ancestry test, which searches a list of ids stored in the entry itself. The results point into
 * the entries' own vectors, so they stay valid only while those vectors do not grow.
 */
#include "platform/reflect/TypeInfo.h"

#include <algorithm>

namespace fg {

const char* fieldKindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Bool:
        return "bool";
    case FieldKind::Int:
        return "int";
    case FieldKind::Float:
        return "float";
    case FieldKind::String:
        return "string";
    case FieldKind::Vec2:
        return "vector2";
    case FieldKind::Vec3:
        return "vector";
    case FieldKind::Color:
        return "colour";
    case FieldKind::Enum:
        return "enum";
    case FieldKind::ObjectRef:
        return "object reference";
    case FieldKind::ComponentRef:
        return "component reference";
    case FieldKind::Asset:
        return "asset";
    case FieldKind::Bindings:
        return "binding list";
    case FieldKind::Json:
        return "structured value";
    case FieldKind::List:
        return "list";
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // when a new kind has no case.
    return "?";
}

const FieldInfo* TypeInfo::field(std::string_view fieldName) const
{
    // Searches from the derived type towards its bases, so a field here hides a base's field of
    // the same name.
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == fieldName) {
                return &f;
            }
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view opName) const
{
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const OperationInfo& o : t->operations) {
            if (o.name == opName) {
                return &o;
            }
        }
    }
    return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const
{
    // The list starts with the type's own id, so a type counts as being itself.
    return std::find(ancestry.begin(), ancestry.end(), other.id) != ancestry.end();
}

std::vector<const FieldInfo*> TypeInfo::allFields() const
{
    std::vector<const FieldInfo*> out;
    if (base) {
        // Recursing first puts the root type's fields at the front. Same-named fields in a base
        // and a derived type are both listed.
        out = base->allFields();
    }
    for (const FieldInfo& f : fields) {
        out.push_back(&f);
    }
    return out;
}

} // namespace fg
