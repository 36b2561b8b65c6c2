/*
 * Converts between JSON, typed values and printed text by switching on a field's kind. Reading can
 * fail: a Result holds either a Value or an error message, and the first error ends the
 * conversion. fromJson leads to convert, which hands numbers, references, bindings and assets to
 * the helpers above it; a list runs convert once per element, and an error gains a prefix such as
 * "element 2: " on its way out. Writing and printing report no errors: toJsonAs and textAs fall
 * back on null or "none" when the value does not fit the kind. No state is kept between calls;
 * what reading needs from outside comes in through Context.
 */
#include "platform/scene/ValueCodec.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/RefResolver.h"
#include "platform/scene/SceneObject.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace fg {

namespace {

using Result = std::variant<Value, std::string>;
using Json = nlohmann::json;

/// The JSON as the message quotes it, cut short when long.
std::string quote(const Json& json)
{
    // With the replace handler, invalid UTF-8 becomes a substitute character; the default handler
    // would throw while an error message is being built.
    std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr std::size_t kLimit = 40;
    // The result is at most 43 bytes long: 40 of the JSON text and the three dots.
    if (text.size() > kLimit) {
        text = text.substr(0, kLimit) + "...";
    }
    return text;
}

// Builds the common form of a type error, without the field name. The JSON string "x" given to an
// Int field yields: expects a whole number, got "x".
std::string expected(std::string_view what, const Json& json)
{
    return "expects " + std::string(what) + ", got " + quote(json);
}

std::string floatText(float f)
{
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
    return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

/// A float as JSON with the digits it prints with (0.1f stays 0.1, not 0.10000000149).
Json floatJson(float f)
{
    // JSON has no form for infinity or NaN, so both are written as null.
    if (!std::isfinite(f)) {
        return nullptr;
    }
    // Widening alone would carry the float's rounding error into the double, so the short text is
    // parsed again as a double. Should the parse fail, d still holds the widened value.
    double d = f;
    std::string text = floatText(f);
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

// Writes out only on success, so a refused number leaves the caller's default in place.
bool toFloat(const Json& json, float& out)
{
    if (!json.is_number()) {
        return false;
    }
    const double d = json.get<double>();
    // The range is tested before the cast because converting a double beyond float's range is
    // undefined: 1e39 is refused here.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool toInt(const Json& json, int& out)
{
    if (json.is_number_integer()) {
        // The library also counts unsigned numbers as integers. They are read as unsigned because
        // 18446744073709551615 would turn into -1 when read as signed and then pass the range test
        // below.
        if (json.is_number_unsigned()) {
            const auto u = json.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                return false;
            }
            out = static_cast<int>(u);
            return true;
        }
        const auto i = json.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
            return false;
        }
        out = static_cast<int>(i);
        return true;
    }
    if (json.is_number_float()) {
        const double d = json.get<double>();
        // A fraction differs from its truncated value, and NaN differs even from itself, so the
        // first test refuses both; infinity fails the range tests. The cast below is therefore
        // defined.
        if (std::trunc(d) != d || d < std::numeric_limits<int>::min()
            || d > std::numeric_limits<int>::max()) {
            return false;
        }
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

// Reads from minSize up to N numbers. Places the array does not reach keep what the caller put
// there, which is how a colour without alpha gets its default. After a failure out may be partly
// overwritten, so callers drop it.
template <int N> bool toFloats(const Json& json, std::size_t minSize, float (&out)[N])
{
    if (!json.is_array() || json.size() < minSize || json.size() > static_cast<std::size_t>(N)) {
        return false;
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (!toFloat(json[i], out[i])) {
            return false;
        }
    }
    return true;
}

// Joins the object's path and the type name with '#', the separator that splitReference looks for.
std::string componentPath(const Component& c)
{
    return c.object().path() + "#" + c.type().name;
}

// An index outside the names prints as a number instead of reading past the end: with three names,
// 7 gives "7".
std::string enumName(const FieldInfo& field, int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < field.enumNames.size()) {
        return field.enumNames[static_cast<std::size_t>(index)];
    }
    return std::to_string(index);
}

/// A reference's target type: the one named after '#', or the field's own; checks they agree.
std::variant<const TypeInfo*, std::string> referenceType(std::string_view typeName, const TypeInfo* refType)
{
    if (typeName.empty()) {
        if (!refType) {
            return std::string("needs the component type after '#' (\"/Path#TypeName\")");
        }
        return refType;
    }
    const TypeInfo* type = TypeRegistry::global().find(typeName);
    if (!type) {
        return "names an unknown component type " + std::string(typeName);
    }
    if (refType && !type->isA(*refType)) {
        return std::string(typeName) + " is not a " + refType->name;
    }
    // The named type is used rather than the field's own, so the lookup that follows is as narrow
    // as the reference asks for.
    return type;
}

// Checks the form of the path, then the type, and only then asks the resolver, so the message
// tells the first thing that is wrong. The path and type name are views into text and must not
// outlive it.
Result componentRef(std::string_view text, const TypeInfo* refType, const ValueCodec::Context& context)
{
    auto [path, typeName] = ValueCodec::splitReference(text);
    if (path.empty() || path.front() != '/') {
        return "expects an absolute path \"/Root/Child\", got \"" + std::string(text) + "\"";
    }
    auto type = referenceType(typeName, refType);
    if (auto* error = std::get_if<std::string>(&type)) {
        return *error;
    }
    auto ref = context.resolve.component(path, *std::get<const TypeInfo*>(type));
    if (auto* error = std::get_if<std::string>(&ref)) {
        return *error;
    }
    return Value(std::get<AnyComponentRef>(ref));
}

// Reads the list as a whole or not at all: the first bad entry ends it with a message that counts
// from zero, such as: binding 2: needs an "op" naming an operation.
Result bindings(const Json& json, const ValueCodec::Context& context)
{
    if (!json.is_array()) {
        return expected("a list of bindings [{\"target\": \"/Path#Type\", \"op\": \"name\"}]", json);
    }
    BindingList list;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& entry = json[i];
        const std::string where = "binding " + std::to_string(i) + ": ";
        if (!entry.is_object()) {
            return where + expected("{\"target\": \"/Path#Type\", \"op\": \"name\"}", entry);
        }
        // Unknown keys are refused before the entry is read, so a misspelt "args" is reported
        // instead of the argument being dropped in silence.
        for (const auto& [key, value] : entry.items()) {
            if (key != "target" && key != "op" && key != "arg") {
                return where + "unknown key \"" + key + "\" (a binding has target, op and arg)";
            }
        }
        if (!entry.contains("target") || !entry["target"].is_string()) {
            return where + "needs a \"target\": \"/Path#TypeName\"";
        }
        if (!entry.contains("op") || !entry["op"].is_string()) {
            return where + "needs an \"op\" naming an operation";
        }
        // Kept in a local string because path and typeName below are views into it and are used
        // until the end of this pass.
        const std::string target = entry["target"].get<std::string>();
        const std::string op = entry["op"].get<std::string>();
        auto [path, typeName] = ValueCodec::splitReference(target);
        if (path.empty() || path.front() != '/') {
            return where + "the target is an absolute path \"/Root/Child#TypeName\", got \"" + target + "\"";
        }
        // A binding has no field type to fall back on; passing null makes the "#TypeName" part
        // required.
        auto type = referenceType(typeName, nullptr);
        if (auto* error = std::get_if<std::string>(&type)) {
            return where + "the target " + *error;
        }
        const TypeInfo& targetType = *std::get<const TypeInfo*>(type);
        // The operation is looked up on the type alone, so a wrong name is reported even when the
        // path would not resolve either.
        if (!targetType.operation(op)) {
            return where + targetType.name + " has no operation \"" + op + "\"";
        }
        Binding binding;
        binding.op = op;
        // A missing or null "arg" leaves binding.arg unset, which is not the same as 0: toJsonAs
        // and textAs show an argument only when one is set.
        if (entry.contains("arg") && !entry["arg"].is_null()) {
            int arg = 0;
            if (!toInt(entry["arg"], arg)) {
                return where + "\"arg\" " + expected("a whole number", entry["arg"]);
            }
            binding.arg = arg;
        }
        auto ref = context.resolve.component(path, targetType);
        if (auto* error = std::get_if<std::string>(&ref)) {
            return where + *error;
        }
        binding.target = std::get<AnyComponentRef>(ref);
        list.push_back(std::move(binding));
    }
    return Value(std::move(list));
}

Result asset(const FieldInfo& field, const Json& json, const ValueCodec::Context& context)
{
    if (!json.is_string()) {
        return expected("an asset name (a string)", json);
    }
    std::string name = json.get<std::string>();
    if (name.empty()) {
        return Value(std::move(name)); // no asset
    }
    switch (field.assetKind) {
    case AssetKind::Clip:
        if (!context.assets.has(AssetKind::Clip, name)) {
            return "no sound clip named \"" + name + "\"";
        }
        break;
    case AssetKind::Material: {
        // The caller's own check replaces the asset tables rather than adding to them: a name it
        // does not know is refused even if the tables have it.
        const bool known
            = context.hasMaterial ? context.hasMaterial(name) : context.assets.has(AssetKind::Material, name);
        if (!known) {
            return "no material named \"" + name + "\"";
        }
        break;
    }
    case AssetKind::Picture:
    case AssetKind::Texture:
    case AssetKind::Mesh:
        // These kinds keep the name even when nothing has it, so the reference is still there when
        // the value is written back.
        if (!context.assets.has(field.assetKind, name)) {
            const char* what = field.assetKind == AssetKind::Mesh ? "mesh"
                : field.assetKind == AssetKind::Picture           ? "picture"
                                                                  : "texture";
            std::string warning
                = "no " + std::string(what) + " named \"" + name + "\"; a checker is drawn in its place";
            if (context.warnings) {
                context.warnings->push_back(std::move(warning));
            } else {
                Log::warning(warning);
            }
        }
        break;
    // A field without an asset kind takes the name unchecked.
    case AssetKind::None:
        break;
    }
    return Value(std::move(name));
}

// The kind is passed apart from the field so that a list can pass its elementKind while enum
// names, reference type and asset kind still come from the same field.
Result convert(FieldKind kind, const FieldInfo& field, const Json& json, const ValueCodec::Context& context)
{
    switch (kind) {
    case FieldKind::Bool:
        if (!json.is_boolean()) {
            return expected("true or false", json);
        }
        return Value(json.get<bool>());
    case FieldKind::Int: {
        int i = 0;
        if (!toInt(json, i)) {
            return expected("a whole number", json);
        }
        return Value(i);
    }
    case FieldKind::Float: {
        float f = 0.0f;
        if (!toFloat(json, f)) {
            return expected("a number", json);
        }
        return Value(f);
    }
    case FieldKind::String:
        if (!json.is_string()) {
            return expected("a string", json);
        }
        // The explicit Value matters here: a bare std::string would select the error side of
        // Result, and the text would be taken for a message.
        return Value(json.get<std::string>());
    case FieldKind::Vec2: {
        float f[2] = {};
        if (!toFloats(json, 2, f)) {
            return expected("a vector [x, y]", json);
        }
        return Value(glm::vec2(f[0], f[1]));
    }
    case FieldKind::Vec3: {
        float f[3] = {};
        if (!toFloats(json, 3, f)) {
            return expected("a vector [x, y, z]", json);
        }
        return Value(glm::vec3(f[0], f[1], f[2]));
    }
    case FieldKind::Color: {
        // Alpha starts at 1 and stays there when three numbers are given: [1, 0, 0] becomes (1, 0,
        // 0, 1).
        float f[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
        if (!toFloats(json, 3, f)) {
            return expected("a colour [r, g, b, a] or [r, g, b]", json);
        }
        return Value(Color(f[0], f[1], f[2], f[3]));
    }
    case FieldKind::Enum: {
        // An enum is held as its index in enumNames: with the names Off and On, the string "On"
        // gives 1. A JSON number is refused even when it is a valid index. The joined names are
        // for the error message.
        std::string names;
        for (const std::string& n : field.enumNames) {
            names += (names.empty() ? "" : ", ") + n;
        }
        if (json.is_string()) {
            const std::string name = json.get<std::string>();
            for (std::size_t i = 0; i < field.enumNames.size(); ++i) {
                if (field.enumNames[i] == name) {
                    return Value(static_cast<int>(i));
                }
            }
        }
        return expected("one of " + names, json);
    }
    case FieldKind::ObjectRef: {
        if (json.is_null()) {
            // Null is the way to write an empty reference; an empty string fails the path test
            // below.
            return Value(ObjectRef());
        }
        if (!json.is_string()) {
            return expected("an object path \"/Root/Child\" or null", json);
        }
        const std::string path = json.get<std::string>();
        // A '#' marks a component reference, so "/Root/Child#Type" is refused here instead of
        // being looked up as an object's name.
        if (path.empty() || path.front() != '/' || path.find('#') != std::string::npos) {
            return "expects an absolute object path \"/Root/Child\", got \"" + path + "\"";
        }
        auto ref = context.resolve.object(path);
        if (auto* error = std::get_if<std::string>(&ref)) {
            return *error;
        }
        return Value(std::get<ObjectRef>(ref));
    }
    case FieldKind::ComponentRef:
        if (json.is_null()) {
            return Value(AnyComponentRef());
        }
        if (!json.is_string()) {
            return expected("a component path \"/Root/Child#TypeName\" or null", json);
        }
        return componentRef(json.get<std::string>(), field.refType, context);
    case FieldKind::Asset:
        return asset(field, json, context);
    case FieldKind::Bindings:
        return bindings(json, context);
    case FieldKind::Json:
        return Value(json);
    // Reached only when a list's elements are lists themselves, since fromJson takes the outer
    // list apart; nesting ends in the error below.
    case FieldKind::List:
        break;
    }
    return std::string("cannot be read from a scene file");
}

// Picks the stored type that fits the kind; if the value holds something else, or a reference is
// empty, control falls through to the null at the end. List elements come back through here with
// elementKind and the same field.
Json toJsonAs(FieldKind kind, const FieldInfo& field, const Value& value)
{
    const Value::Variant& v = value.v;
    switch (kind) {
    case FieldKind::Bool:
        if (auto* b = std::get_if<bool>(&v)) {
            return *b;
        }
        break;
    case FieldKind::Int:
        if (auto* i = std::get_if<int>(&v)) {
            return *i;
        }
        break;
    case FieldKind::Float:
        if (auto* f = std::get_if<float>(&v)) {
            return floatJson(*f);
        }
        // A float field may also hold an int, which is written without a fraction.
        if (auto* i = std::get_if<int>(&v)) {
            return *i;
        }
        break;
    case FieldKind::String:
    case FieldKind::Asset:
        if (auto* s = std::get_if<std::string>(&v)) {
            return *s;
        }
        break;
    case FieldKind::Vec2:
        if (auto* p = std::get_if<glm::vec2>(&v)) {
            return Json::array({ floatJson(p->x), floatJson(p->y) });
        }
        break;
    case FieldKind::Vec3:
        if (auto* p = std::get_if<glm::vec3>(&v)) {
            return Json::array({ floatJson(p->x), floatJson(p->y), floatJson(p->z) });
        }
        break;
    case FieldKind::Color:
        if (auto* p = std::get_if<glm::vec4>(&v)) {
            return Json::array({ floatJson(p->x), floatJson(p->y), floatJson(p->z), floatJson(p->w) });
        }
        break;
    case FieldKind::Enum:
        if (auto* i = std::get_if<int>(&v)) {
            // The index is checked before it is used; one without a name is written as the number
            // itself.
            if (*i >= 0 && static_cast<std::size_t>(*i) < field.enumNames.size()) {
                return field.enumNames[static_cast<std::size_t>(*i)];
            }
            return *i;
        }
        break;
    case FieldKind::ObjectRef:
        if (auto* r = std::get_if<ObjectRef>(&v); r && r->get()) {
            return r->get()->path();
        }
        break;
    case FieldKind::ComponentRef:
        if (auto* r = std::get_if<AnyComponentRef>(&v); r && r->get()) {
            return componentPath(*r->get());
        }
        break;
    case FieldKind::Bindings:
        if (auto* list = std::get_if<BindingList>(&v)) {
            Json out = Json::array();
            for (const Binding& b : *list) {
                Json entry = Json::object();
                // A binding whose target no longer resolves is still written, with a null target,
                // so the entries keep their number and order.
                entry["target"] = b.target.get() ? Json(componentPath(*b.target.get())) : Json(nullptr);
                entry["op"] = b.op;
                if (b.arg) {
                    entry["arg"] = *b.arg;
                }
                out.push_back(std::move(entry));
            }
            return out;
        }
        break;
    case FieldKind::Json:
        if (auto* j = std::get_if<Json>(&v)) {
            return *j;
        }
        break;
    case FieldKind::List:
        if (auto* list = std::get_if<ValueList>(&v)) {
            Json out = Json::array();
            for (const Value& element : *list) {
                out.push_back(toJsonAs(field.elementKind, field, element));
            }
            return out;
        }
        break;
    }
    return nullptr;
}

// Escapes quotes and backslashes only, so a"b prints as "a\"b"; a line break goes through
// unchanged.
std::string quoted(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

// Follows the same cases as toJsonAs, but an empty reference or a value that does not fit the kind
// gives the bare word none. Text values are quoted, which keeps a string "none" apart from it.
std::string textAs(FieldKind kind, const FieldInfo& field, const Value& value)
{
    const Value::Variant& v = value.v;
    switch (kind) {
    case FieldKind::Bool:
        if (auto* b = std::get_if<bool>(&v)) {
            return *b ? "true" : "false";
        }
        break;
    case FieldKind::Int:
        if (auto* i = std::get_if<int>(&v)) {
            return std::to_string(*i);
        }
        break;
    case FieldKind::Float:
        if (auto* f = std::get_if<float>(&v)) {
            return floatText(*f);
        }
        if (auto* i = std::get_if<int>(&v)) {
            return std::to_string(*i);
        }
        break;
    case FieldKind::String:
    case FieldKind::Asset:
        if (auto* s = std::get_if<std::string>(&v)) {
            return quoted(*s);
        }
        break;
    case FieldKind::Vec2:
        if (auto* p = std::get_if<glm::vec2>(&v)) {
            return "(" + floatText(p->x) + ", " + floatText(p->y) + ")";
        }
        break;
    case FieldKind::Vec3:
        if (auto* p = std::get_if<glm::vec3>(&v)) {
            return "(" + floatText(p->x) + ", " + floatText(p->y) + ", " + floatText(p->z) + ")";
        }
        break;
    case FieldKind::Color:
        if (auto* p = std::get_if<glm::vec4>(&v)) {
            return "(" + floatText(p->x) + ", " + floatText(p->y) + ", " + floatText(p->z) + ", "
                + floatText(p->w) + ")";
        }
        break;
    case FieldKind::Enum:
        if (auto* i = std::get_if<int>(&v)) {
            return enumName(field, *i);
        }
        break;
    case FieldKind::ObjectRef:
        if (auto* r = std::get_if<ObjectRef>(&v)) {
            return r->get() ? r->get()->path() : "none";
        }
        break;
    case FieldKind::ComponentRef:
        if (auto* r = std::get_if<AnyComponentRef>(&v)) {
            return r->get() ? componentPath(*r->get()) : "none";
        }
        break;
    case FieldKind::Bindings:
        if (auto* list = std::get_if<BindingList>(&v)) {
            std::string out = "[";
            for (const Binding& b : *list) {
                // The opening bracket already counts as one character, so a size above 1 means an
                // entry has been written and a comma is due.
                out += out.size() > 1 ? ", " : "";
                out += (b.target.get() ? componentPath(*b.target.get()) : "none") + "." + b.op + "(";
                // With argument 2 the entry ends in "(2)"; with no argument set it ends in "()".
                out += (b.arg ? std::to_string(*b.arg) : "") + ")";
            }
            return out + "]";
        }
        break;
    case FieldKind::Json:
        if (auto* j = std::get_if<Json>(&v)) {
            return j->dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        break;
    case FieldKind::List:
        if (auto* list = std::get_if<ValueList>(&v)) {
            std::string out = "[";
            for (const Value& element : *list) {
                out += out.size() > 1 ? ", " : "";
                out += textAs(field.elementKind, field, element);
            }
            return out + "]";
        }
        break;
    }
    return "none";
}

// True when a number, or a component of a vector, is below zero (NaN is refused elsewhere).
bool hasNegative(const Value& value)
{
    if (const int* i = value.as<int>()) {
        return *i < 0;
    }
    if (const float* f = value.as<float>()) {
        return *f < 0.0f;
    }
    if (const auto* v2 = value.as<glm::vec2>()) {
        return v2->x < 0.0f || v2->y < 0.0f;
    }
    if (const auto* v3 = value.as<glm::vec3>()) {
        return v3->x < 0.0f || v3->y < 0.0f || v3->z < 0.0f;
    }
    // Other stored types, such as strings, colours and references, have no sign to test here and
    // pass.
    return false;
}

} // namespace

// This Context carries no material check and no warning list, so materials are looked up in the
// asset tables and warnings go to the log.
std::variant<Value, std::string> ValueCodec::fromJson(
    const FieldInfo& field, const nlohmann::json& json, const RefResolver& resolve, const Assets& assets)
{
    return fromJson(field, json, Context { resolve, assets });
}

// A field that is not a list goes straight to convert. For a list the length is checked first,
// then the elements are converted in order, and the first failure discards those already read.
std::variant<Value, std::string> ValueCodec::fromJson(
    const FieldInfo& field, const nlohmann::json& json, const Context& context)
{
    if (field.kind != FieldKind::List) {
        Result value = convert(field.kind, field, json, context);
        // An error from convert skips this test and is returned as it is. The sign is tested after
        // conversion, so [1, -2] for a Vec2 field is refused as a whole.
        if (const Value* v = std::get_if<Value>(&value); v && field.nonNegative && hasNegative(*v)) {
            return "cannot be negative, got "
                + json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        return value;
    }
    if (!json.is_array()) {
        return expected("a list", json);
    }
    // A fixedLength of 0 leaves the length free; with 3, a list of two is refused before its
    // elements are looked at.
    if (field.fixedLength != 0 && json.size() != field.fixedLength) {
        return "expects a list of exactly " + std::to_string(field.fixedLength) + " elements, got "
            + std::to_string(json.size());
    }
    ValueList list;
    list.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        // In a list of Int, [1, "x"] fails with: element 1: expects a whole number, got "x".
        Result element = convert(field.elementKind, field, json[i], context);
        if (auto* error = std::get_if<std::string>(&element)) {
            return "element " + std::to_string(i) + ": " + *error;
        }
        list.push_back(std::move(std::get<Value>(element)));
    }
    return Value(std::move(list));
}

nlohmann::json ValueCodec::toJson(const FieldInfo& field, const Value& value)
{
    return toJsonAs(field.kind, field, value);
}

std::string ValueCodec::toText(const FieldInfo& field, const Value& value)
{
    return textAs(field.kind, field, value);
}

// Splits at the first '#', so "/A#B#C" gives "/A" and "B#C". "/A" and "/A#" both give an empty
// type name. Both parts are views into text and live no longer than it does.
std::pair<std::string_view, std::string_view> ValueCodec::splitReference(std::string_view text)
{
    const std::size_t hash = text.find('#');
    if (hash == std::string_view::npos) {
        return { text, {} };
    }
    return { text.substr(0, hash), text.substr(hash + 1) };
}

} // namespace fg
