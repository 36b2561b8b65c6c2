/*
 * Turns the words of a scenario command into a typed field value, compares such values and writes
 * them back as text. Words pass through two stages: toJson() builds JSON from their spelling and
 * the field's kind, then parse() hands that JSON to ValueCodec, which checks it and resolves
 * references against the running world. compare() works on finished values only. Problems with the
 * words or the operator leave as ScenarioFailure, and nothing is kept between calls.
 */
#include "app/ScenarioValues.h"

#include "app/ScenarioFailure.h"
#include "platform/core/Engine.h"
#include "platform/scene/ValueCodec.h"
#include "platform/scene/WorldRefResolver.h"

#include <charconv>
#include <cmath>

namespace fg {
namespace {

bool takesText(FieldKind kind)
{
    return kind == FieldKind::String || kind == FieldKind::Asset || kind == FieldKind::Enum;
}

// The order of the tests decides the type. Quoted words and text fields return first, so a quoted
// "none" or "12" stays a string instead of becoming null or a number.
nlohmann::json wordJson(FieldKind kind, const ScenarioWord& word)
{
    const std::string& t = word.text;
    if (word.quoted || takesText(kind)) {
        return t;
    }
    if (t == "none") {
        return nullptr;
    }
    if (t == "true" || t == "false") {
        return t == "true";
    }
    const char* end = t.data() + t.size();
    long long integer = 0;
    // The whole word must be consumed. "1.5" stops at the dot and goes on to the real-number test,
    // "12abc" ends up as text, and an integer too large for long long is retried as a double.
    if (auto [ptr, ec] = std::from_chars(t.data(), end, integer); ec == std::errc() && ptr == end) {
        return integer;
    }
    double real = 0.0;
    // from_chars also accepts "inf" and "nan"; the isfinite test leaves those as text.
    if (auto [ptr, ec] = std::from_chars(t.data(), end, real);
        ec == std::errc() && ptr == end && std::isfinite(real)) {
        return real;
    }
    return t; // an enum name, a path, an asset name
}

/// The components of a vector or colour value, or false when it is not one.
bool components(const Value& v, float out[4], int& count)
{
    // Only the first `count` entries of `out` are written, so callers must not read beyond them.
    if (const auto* v2 = v.as<glm::vec2>()) {
        out[0] = v2->x;
        out[1] = v2->y;
        count = 2;
    } else if (const auto* v3 = v.as<glm::vec3>()) {
        out[0] = v3->x;
        out[1] = v3->y;
        out[2] = v3->z;
        count = 3;
    } else if (const auto* v4 = v.as<glm::vec4>()) {
        out[0] = v4->x;
        out[1] = v4->y;
        out[2] = v4->z;
        out[3] = v4->w;
        count = 4;
    } else {
        return false;
    }
    return true;
}

// Bools are not numbers here, so they reach the equality-only branch of compare(). `out` is left
// untouched on false.
bool numberOf(const Value& v, double& out)
{
    if (const int* i = v.as<int>()) {
        out = *i;
        return true;
    }
    if (const float* f = v.as<float>()) {
        out = *f;
        return true;
    }
    return false;
}

} // namespace

nlohmann::json ScenarioValues::toJson(const FieldInfo& field, std::span<const ScenarioWord> words)
{
    if (words.empty()) {
        throw ScenarioFailure("the value is missing");
    }
    const bool isList = field.kind == FieldKind::List || field.kind == FieldKind::Vec2
        || field.kind == FieldKind::Vec3 || field.kind == FieldKind::Color;
    // A lone word for a List still becomes a one-element array, so 5 gives [5], while an unquoted
    // none gives null. A lone word for a vector or colour stays a scalar.
    if (words.size() == 1 && !(field.kind == FieldKind::List && words[0].text != "none")) {
        return wordJson(field.kind, words[0]);
    }
    if (!isList) {
        throw ScenarioFailure(field.name + " takes one word (quote a value that has spaces)");
    }
    nlohmann::json array = nlohmann::json::array();
    for (const ScenarioWord& w : words) {
        array.push_back(wordJson(field.valueKind(), w));
    }
    return array;
}

Value ScenarioValues::parse(Engine& engine, const FieldInfo& field, std::span<const ScenarioWord> words)
{
    const nlohmann::json json = toJson(field, words);
    WorldRefResolver resolver(engine.world());
    World& world = engine.world();
    // The context refers to the local resolver, and its lambda to the world, so it must not be
    // used after this call.
    ValueCodec::Context context { resolver, engine.assets(),
        [&world](std::string_view name) { return world.material(name) != nullptr; }, nullptr };
    auto result = ValueCodec::fromJson(field, json, context);
    if (auto* error = std::get_if<std::string>(&result)) {
        throw ScenarioFailure(field.name + ": " + *error);
    }
    return std::get<Value>(std::move(result));
}

bool ScenarioValues::compare(const FieldInfo& field, const Value& got, ScenarioComparison comparison,
    const Value& want, double tolerance)
{
    double a = 0.0;
    double b = 0.0;
    // Enums skip this branch even if they are stored as ints, so an ordering operator on them is
    // refused below. Ints and floats mix freely because both widen to double.
    if (field.kind != FieldKind::Enum && numberOf(got, a) && numberOf(want, b)) {
        return comparison.holds(a, b, tolerance);
    }
    float ga[4];
    float wa[4];
    int gn = 0;
    int wn = 0;
    if (components(got, ga, gn) && components(want, wa, wn)) {
        if (comparison.op() == ScenarioComparison::Op::Near) {
            // Values of different sizes are never near, and the loop stops at the first component
            // that is too far off. With tolerance 0.1, 2 against 2.05 passes, since the limit
            // itself is included.
            bool near = gn == wn;
            for (int i = 0; near && i < gn; ++i) {
                near = std::fabs(static_cast<double>(ga[i]) - wa[i]) <= tolerance;
            }
            return near;
        }
        if (!comparison.isEquality()) {
            throw ScenarioFailure("vectors and colours compare with ==, != or ~=");
        }
        // Exact comparison: the tolerance plays no part in == and != on vectors.
        return comparison.holdsEquality(got == want);
    }
    if (!comparison.isEquality()) {
        const bool isRef
            = field.valueKind() == FieldKind::ObjectRef || field.valueKind() == FieldKind::ComponentRef;
        throw ScenarioFailure(
            std::string(isRef ? "references" : std::string(fieldKindName(field.kind)) + " values")
            + " compare with == or != only");
    }
    return comparison.holdsEquality(got == want);
}

std::string ScenarioValues::toText(const FieldInfo& field, const Value& value)
{
    return ValueCodec::toText(field, value);
}

std::string ScenarioValues::quote(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        // The break becomes a backslash and an n; `continue` keeps the raw character from being
        // added as well. Other control characters, such as tabs, pass unchanged.
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

} // namespace fg
