/*
 * Translates between C++ member types and the type-erased Value, choosing the conversion at
 * compile time from the member's type. TypeBuilder asks for the kind while it describes a field,
 * and its getters and setters run the two conversions. Lists recurse into the codec of their
 * element type, so an element follows the same rules as a single field. The referenced type is
 * looked up separately, after registration, because a type may refer to itself.
 */
#pragma once

#include "platform/reflect/TypeInfo.h"

#include <array>
#include <type_traits>

namespace fg {

template <class T> const TypeInfo& typeOf();

template <class T> struct IsComponentRef : std::false_type {
};
template <class T> struct IsComponentRef<ComponentRef<T>> : std::true_type {
};

template <class T> struct IsVector : std::false_type {
};
template <class T> struct IsVector<std::vector<T>> : std::true_type {
};
// BindingList is a std::vector<Binding>, so the partial specialization above would match it. The
// conversions would then go element by element into FieldCodec<Binding>, a type that kind()
// rejects.
template <> struct IsVector<BindingList> : std::false_type {
}; // a field kind of its own

template <class T> struct IsArray : std::false_type {
};
template <class T, std::size_t N> struct IsArray<std::array<T, N>> : std::true_type {
};

/// Maps a C++ field type to its `FieldKind` and converts it to and from a `Value`.
template <class M> struct FieldCodec {
    // The types are compared exactly, so a double or unsigned member does not compile.
    // FieldKind::Asset is not produced here: TypeBuilder::asset overwrites String with it
    // afterwards.
    static constexpr FieldKind kind()
    {
        if constexpr (std::is_same_v<M, bool>) {
            return FieldKind::Bool;
        } else if constexpr (std::is_enum_v<M>) {
            return FieldKind::Enum;
        } else if constexpr (std::is_same_v<M, int>) {
            return FieldKind::Int;
        } else if constexpr (std::is_same_v<M, float>) {
            return FieldKind::Float;
        } else if constexpr (std::is_same_v<M, std::string>) {
            return FieldKind::String;
        } else if constexpr (std::is_same_v<M, glm::vec2>) {
            return FieldKind::Vec2;
        } else if constexpr (std::is_same_v<M, glm::vec3>) {
            return FieldKind::Vec3;
        } else if constexpr (std::is_same_v<M, glm::vec4>) {
            return FieldKind::Color;
        } else if constexpr (std::is_same_v<M, ObjectRef>) {
            return FieldKind::ObjectRef;
        } else if constexpr (IsComponentRef<M>::value) {
            return FieldKind::ComponentRef;
        } else if constexpr (std::is_same_v<M, BindingList>) {
            return FieldKind::Bindings;
        } else if constexpr (std::is_same_v<M, nlohmann::json>) {
            return FieldKind::Json;
        } else if constexpr (IsVector<M>::value || IsArray<M>::value) {
            return FieldKind::List;
        } else {
            // The condition depends on M, so the assertion fires only when a type actually reaches
            // this branch.
            static_assert(sizeof(M) == 0, "this field type cannot be registered");
        }
    }

    // TypeBuilder stores the address of this function and calls it from resolveReferences, since
    // typeOf may itself register the target type. A std::vector<ComponentRef<Camera>> recurses
    // once and yields Camera's entry.
    static const TypeInfo* refType()
    {
        if constexpr (IsComponentRef<M>::value) {
            return &typeOf<typename M::Target>();
        } else if constexpr (IsVector<M>::value || IsArray<M>::value) {
            return FieldCodec<typename M::value_type>::refType();
        } else {
            return nullptr;
        }
    }

    static Value toValue(const M& m)
    {
        if constexpr (std::is_enum_v<M>) {
            return Value(static_cast<int>(m));
        } else if constexpr (IsComponentRef<M>::value) {
            return Value(m.any());
        } else if constexpr (IsVector<M>::value || IsArray<M>::value) {
            ValueList list;
            list.reserve(m.size());
            for (const auto& element : m) {
                list.push_back(FieldCodec<typename M::value_type>::toValue(element));
            }
            return Value(std::move(list));
        } else {
            return Value(m);
        }
    }

    // Writes to out only when it returns true, so a refused value leaves the field as it was.
    static bool fromValue(const Value& value, M& out)
    {
        if constexpr (std::is_enum_v<M>) {
            const int* i = value.as<int>();
            if (!i) {
                return false;
            }
            out = static_cast<M>(*i);
            return true;
        } else if constexpr (std::is_same_v<M, float>) {
            if (const float* f = value.as<float>()) {
                out = *f;
                return true;
            }
            // Whole numbers are accepted for float fields: an int 5 becomes 5.0f. The reverse does
            // not hold, as an int field given 2.0f ends in the last branch and is refused.
            if (const int* i = value.as<int>()) {
                out = static_cast<float>(*i);
                return true;
            }
            return false;
        } else if constexpr (IsComponentRef<M>::value) {
            const AnyComponentRef* ref = value.as<AnyComponentRef>();
            if (!ref) {
                return false;
            }
            // A reference that resolves to no component is accepted without a type check; one that
            // resolves to a component of an unrelated type is refused.
            return assignComponentRef(*ref, out);
        } else if constexpr (IsVector<M>::value) {
            const ValueList* list = value.as<ValueList>();
            if (!list) {
                return false;
            }
            // Elements are converted into a temporary, so one bad element rejects the whole list.
            // For a vector of floats, the list 1, 2.5, "x" fails at index 2 and out keeps its old
            // content.
            M result(list->size());
            for (std::size_t i = 0; i < list->size(); ++i) {
                if (!FieldCodec<typename M::value_type>::fromValue((*list)[i], result[i])) {
                    return false;
                }
            }
            out = std::move(result);
            return true;
        } else if constexpr (IsArray<M>::value) {
            const ValueList* list = value.as<ValueList>();
            // The length is part of a std::array's type, so a list of 2 values for an array of 3
            // is refused rather than padded.
            if (!list || list->size() != out.size()) {
                return false;
            }
            M result {};
            for (std::size_t i = 0; i < list->size(); ++i) {
                if (!FieldCodec<typename M::value_type>::fromValue((*list)[i], result[i])) {
                    return false;
                }
            }
            out = std::move(result);
            return true;
        } else {
            const M* m = value.as<M>();
            if (!m) {
                return false;
            }
            out = *m;
            return true;
        }
    }

private:
    // The body is in TypeBuilder.h, which includes Component.h, because the check asks the
    // component for its type().
    template <class R> static bool assignComponentRef(const AnyComponentRef& ref, R& out);
};

} // namespace fg
