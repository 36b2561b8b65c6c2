#pragma once

#include "platform/reflect/TypeInfo.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fg {

class Assets;
class RefResolver;

/// Converts field values between their JSON form (scene files), their registry form (Value) and
/// the text the scenario runner prints, by the field's kind:
///
/// | kind | JSON | text |
/// | --- | --- | --- |
/// | bool | true / false | true / false |
/// | int | an integral number | 3 |
/// | float | a number | 1.5 |
/// | string, asset | a string | "quoted" |
/// | vector2 / vector / colour | [x,y] / [x,y,z] / [r,g,b,a] (or [r,g,b], a = 1) | (1, 2, 3) |
/// | enum | one of the field's names | the name, bare |
/// | object reference | "/Root/Child" or null | /Root/Child or none |
/// | component reference | "/Root/Child#Type", or "/Root/Child" when the field's type says which |
/// /Root/Child#Type or none | | binding list | [{"target": "/Path#Type", "op": "name", "arg": 2}] ("arg"
/// optional) | [/Path#Type.name(2), ...] | | structured | any JSON | the JSON | | list | an array of its
/// elements (a fixed-length field needs that length) | [a, b] |
class ValueCodec {
public:
    /// Asks whether a material of that name exists (the scene's materials).
    using NameCheck = std::function<bool(std::string_view)>;

    /// What one conversion may need besides the field and its JSON.
    struct Context {
        const RefResolver& resolve;
        const Assets& assets;
        /// Material names; when empty, the asset tables' AssetKind::Material names are used.
        NameCheck hasMaterial = {};
        /// Where warnings go (a missing picture or texture keeps its name and warns); when null
        /// they are logged at once.
        std::vector<std::string>* warnings = nullptr;
    };

    /// The field's value from JSON, or a message saying what is wrong with it (without the field
    /// name, which the caller adds). A missing clip or material is an error; a missing picture,
    /// texture or mesh only a warning.
    static std::variant<Value, std::string> fromJson(
        const FieldInfo& field, const nlohmann::json& json, const RefResolver& resolve, const Assets& assets);
    static std::variant<Value, std::string> fromJson(
        const FieldInfo& field, const nlohmann::json& json, const Context& context);

    /// The JSON form of a value of the field (references as absolute paths, enums by name).
    static nlohmann::json toJson(const FieldInfo& field, const Value& value);

    /// How the scenario runner prints a value: 1.5, 3, true, "text", EnumName, /A/B, none.
    static std::string toText(const FieldInfo& field, const Value& value);

    /// Splits "/A/B#Type" into the path and the type name (empty when there is no '#').
    static std::pair<std::string_view, std::string_view> splitReference(std::string_view text);
};

} // namespace fg
