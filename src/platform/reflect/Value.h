#pragma once

#include "platform/scene/ObjectRef.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace fg {

/// Colours are linear RGBA, each channel 0-1.
using Color = glm::vec4;

/// One entry of a button's or a slider's binding list: call `op` on `target`, with `arg` when given.
struct Binding {
    AnyComponentRef target;
    std::string op;
    std::optional<int> arg;

    bool operator==(const Binding&) const = default;
};
using BindingList = std::vector<Binding>;

struct Value;
using ValueList = std::vector<Value>;

/// A field value as the registry reads and writes it. Enums travel as their int; the field
/// knows their names. Structured fields that have no typed form travel as JSON.
struct Value {
    using Variant = std::variant<std::monostate, bool, int, float, std::string, glm::vec2, glm::vec3,
        glm::vec4, ObjectRef, AnyComponentRef, BindingList, nlohmann::json, ValueList>;
    Variant v;

    Value() = default;
    template <class T>
    // Constrained to non-Value types, so it never hides the copy and move constructors.
    Value(T&& value) // NOLINT(google-explicit-constructor, bugprone-forwarding-reference-overload)
        requires(!std::is_same_v<std::remove_cvref_t<T>, Value>)
        : v(std::forward<T>(value))
    {
    }

    template <class T> const T* as() const { return std::get_if<T>(&v); }
    bool operator==(const Value& other) const { return v == other.v; }
};

} // namespace fg
