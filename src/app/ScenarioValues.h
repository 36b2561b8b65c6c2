#pragma once

#include "app/ScenarioComparison.h"
#include "app/ScenarioParser.h"
#include "platform/reflect/TypeInfo.h"

#include <nlohmann/json.hpp>

#include <span>
#include <string>

namespace fg {

class Engine;

/// Scenario VALUE words as field values, their comparison and their printed form.
///
/// A VALUE is a number, `true`/`false`, a double-quoted string, an enum name, a path (`/A/B`,
/// `/A/B#Type`) or `none` (the empty reference). For string, asset and enum fields an unquoted word
/// is taken as the text itself. Several words make a list, so vectors and colours can be written
/// as `1 0 0 1`.
class ScenarioValues {
public:
    /// The words as the JSON a scene file would hold for `field`.
    static nlohmann::json toJson(const FieldInfo& field, std::span<const ScenarioWord> words);
    /// The words as a value of `field`, references resolved in the engine's running world; throws
    /// ScenarioFailure saying what is wrong.
    static Value parse(Engine& engine, const FieldInfo& field, std::span<const ScenarioWord> words);
    /// `got OP want`. Numbers take every operator; vectors and colours ==, != and ~= (each
    /// component within `tolerance`); everything else == and != only (throws otherwise).
    static bool compare(const FieldInfo& field, const Value& got, ScenarioComparison comparison,
        const Value& want, double tolerance);
    /// How a value of the field prints after "got".
    static std::string toText(const FieldInfo& field, const Value& value);
    /// `text` in double quotes, with `"`, `\` and line breaks escaped as scenario words write them.
    static std::string quote(const std::string& text);
};

} // namespace fg
