/*
 * Turns scene text into a checked document, a flat list of nodes with materials and component
 * fields, or into an error that says where the fault is. Objects are created recursively, through
 * child lists and placed prefabs, and the keys of a placing object are merged over what its prefab
 * brought. Field values are only collected on the way and converted once the tree is complete, as
 * a reference may lead to an object that comes later. Faults are thrown as SceneError from any
 * depth, and parse catches them and returns them.
 */
#include "platform/scene/SceneParser.h"

#include "platform/core/Assets.h"
#include "platform/core/TextFile.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/DocumentRefResolver.h"
#include "platform/scene/ValueCodec.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <utility>

namespace fg {

namespace {

using Json = nlohmann::json;

// A key outside these lists is an error, so a misspelt key is reported instead of passing
// unnoticed. A new key has to be added here as well as where it is read.
constexpr const char* kTopKeys[] = { "name", "materials", "objects" };
constexpr const char* kObjectKeys[] = { "name", "tag", "layer", "active", "position", "rotation", "scale",
    "components", "children", "prefab" };
constexpr const char* kMaterialKeys[] = { "color", "texture", "offset", "scale", "emission", "keywords" };

template <std::size_t N> bool isOneOf(const std::string& key, const char* const (&keys)[N])
{
    for (const char* k : keys) {
        if (key == k) {
            return true;
        }
    }
    return false;
}

template <std::size_t N> std::string listOf(const char* const (&keys)[N])
{
    std::string out;
    for (const char* k : keys) {
        out += (out.empty() ? "" : ", ") + std::string(k);
    }
    return out;
}

// A field description with nothing but its kind, enough for ValueCodec to convert values that
// belong to no component, such as positions and material colours.
FieldInfo plainField(FieldKind kind)
{
    FieldInfo f;
    f.kind = kind;
    return f;
}

const FieldInfo kVec2Field = plainField(FieldKind::Vec2);
const FieldInfo kVec3Field = plainField(FieldKind::Vec3);
const FieldInfo kColorField = plainField(FieldKind::Color);

/// True when values of this field hold references, which can only be made once the objects exist.
bool holdsReferences(const FieldInfo& field)
{
    const FieldKind k = field.valueKind();
    return k == FieldKind::ObjectRef || k == FieldKind::ComponentRef || k == FieldKind::Bindings;
}

// True when `path` is `folder` or lies under it; both are canonical.
bool isWithin(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    auto p = path.begin();
    // Compares whole path steps, not characters: "/content/ab" is not within "/content/a", because
    // the steps "ab" and "a" differ. A path that runs out of steps before the folder does is
    // outside as well.
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty() && std::next(f) == folder.end()) {
            return true; // a folder written with a trailing separator
        }
        if (p == path.end() || *p != *f) {
            return false;
        }
    }
    return true;
}

// Whether the quote at `at` (inside a string that opened before it) is escaped: an odd run of
// backslashes stands before it.
bool escapedQuote(std::string_view text, std::size_t at)
{
    std::size_t slashes = 0;
    // The opening quote ends the run at the latest, so the index cannot pass the start of the
    // text. One backslash before the quote escapes it; two are an escaped backslash, and the quote
    // then closes the string.
    while (text[at - 1 - slashes] == '\\') {
        ++slashes;
    }
    return slashes % 2 == 1;
}

// Builds the value as nlohmann's own parser does, and refuses a key given twice in one object
// (the library would keep the last one without a word): the object being filled is asked for
// the key before it is added.
class CheckedDomBuilder {
public:
    // Both references are kept, so `root` and `fileName` must outlive the builder.
    CheckedDomBuilder(Json& root, const std::string& fileName)
        : root_(root)
        , fileName_(fileName)
    {
    }

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(Json::number_integer_t value) { return add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(value); }
    bool number_float(Json::number_float_t value, const std::string& /*text*/) { return add(value); }
    bool string(std::string& value) { return add(std::move(value)); }
    bool binary(Json::binary_t& value) { return add(std::move(value)); }
    bool start_object(std::size_t /*elements*/)
    {
        // The new container is placed in its parent before it is filled, so later values land
        // directly in the finished tree.
        open_.push_back(place(Json::value_t::object));
        return true;
    }
    bool key(std::string& name)
    {
        Json& object = *open_.back();
        // The test must come before operator[] below, which adds the key with a null value. The
        // value event that follows fills that slot through element_.
        if (object.contains(name)) {
            // SceneError is not one of the library's exceptions, so the catch in readJson lets it
            // through to parse unchanged.
            throw SceneError { fileName_, "", "",
                "malformed JSON: the key \"" + name + "\" appears twice in one object" };
        }
        element_ = &object[std::move(name)];
        return true;
    }
    bool end_object()
    {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t /*elements*/)
    {
        open_.push_back(place(Json::value_t::array));
        return true;
    }
    bool end_array()
    {
        open_.pop_back();
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t /*at*/, const std::string& /*token*/, const Exception& e)
    {
        // Throwing leaves the library's parser at once; readJson turns the exception into a
        // SceneError.
        throw e;
    }

private:
    template <class Value> bool add(Value&& value)
    {
        place(std::forward<Value>(value));
        return true;
    }
    // Puts a value where the document stands: at the root when nothing is open, at the end of an
    // open array, or in the slot of the last key. The returned address is what the start events
    // push on open_. Those addresses stay good because a container gets new elements only while it
    // is innermost: by the time an array grows and moves its elements, the containers inside it
    // are closed and off the stack.
    template <class Value> Json* place(Value&& value)
    {
        if (open_.empty()) {
            root_ = Json(std::forward<Value>(value));
            return &root_;
        }
        Json& container = *open_.back();
        if (container.is_array()) {
            container.get_ref<Json::array_t&>().emplace_back(std::forward<Value>(value));
            return &container.get_ref<Json::array_t&>().back();
        }
        *element_ = Json(std::forward<Value>(value));
        return element_;
    }

    Json& root_;
    const std::string& fileName_;
    std::vector<Json*> open_;
    // Slot of the last key read. The value that follows uses it at once, so the keys of a nested
    // object may overwrite it.
    Json* element_ = nullptr;
};

} // namespace

SceneParser::SceneParser(const Assets& assets, std::filesystem::path contentRoot, SceneLimits limits)
    : assets_(assets)
    , contentRoot_(std::move(contentRoot))
    , limits_(limits)
{
}

// ---------------------------------------------------------------------------------------------
// JSON text
// ---------------------------------------------------------------------------------------------

nlohmann::json SceneParser::readJson(std::string_view text, const std::string& fileName)
{
    // nlohmann's parser is iterative, but copying and destroying a value recurse: refuse absurd
    // nesting up front, outside strings, with the place where it went too deep.
    int depth = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            // On to the closing quote: the next one after an even run of backslashes.
            std::size_t close = at;
            do {
                close = text.find('"', close + 1);
            } while (close != std::string_view::npos && escapedQuote(text, close));
            if (close == std::string_view::npos) {
                break; // an unclosed string, which the parser reports
            }
            at = close;
        } else if (c == '[' || c == '{') {
            // Counts the brackets open at this point, of both kinds together: exactly
            // kMaxJsonDepth may be open, and the next one is refused before any value is built.
            if (++depth > kMaxJsonDepth) {
                const std::string_view before = text.substr(0, at + 1);
                const auto line = std::count(before.begin(), before.end(), '\n') + 1;
                const std::size_t lineStart = before.rfind('\n');
                // Line and column count from 1. For a '[' at index 4 of "{", newline, two spaces,
                // "[", one newline stands before it, so the line is 2; that newline is at index 1,
                // so the column is 4 - 1 = 3. On the first line there is no newline, and the
                // column is the index plus one.
                const std::size_t column = lineStart == std::string_view::npos ? at + 1 : at - lineStart;
                throw SceneError { fileName, "", "",
                    "malformed JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at line "
                        + std::to_string(line) + ", column " + std::to_string(column) };
            }
        } else if (c == ']' || c == '}') {
            // Surplus closing brackets take this below zero. That hides no depth from the limit,
            // as the parser stops at the first surplus bracket and builds nothing after it.
            --depth;
        }
    }
    try {
        Json top;
        CheckedDomBuilder builder(top, fileName);
        Json::sax_parse(text.begin(), text.end(), &builder);
        return top;
    } catch (const Json::exception& e) {
        // what() is "[json.exception.parse_error.101] parse error at line L, column C: ..."; a number
        // too large for a double comes as out_of_range.406.
        std::string message = e.what();
        if (const std::size_t close = message.find("] ");
            message.starts_with("[json.") && close != std::string::npos) {
            message.erase(0, close + 2);
        }
        throw SceneError { fileName, "", "", "malformed JSON: " + message };
    }
}

// ---------------------------------------------------------------------------------------------
// The file and its materials
// ---------------------------------------------------------------------------------------------

std::variant<std::unique_ptr<SceneDocument>, SceneError> SceneParser::parse(
    std::string_view text, const std::string& fileName)
{
    // Everything a parse collects starts afresh here, except prefabCache_: a parser used again
    // does not read or parse the same prefab file a second time.
    document_ = std::make_unique<SceneDocument>();
    prefabStack_.clear();
    prefabsJoined_.clear();
    allowedFolders_.clear();
    const auto allow = [this](const std::filesystem::path& folder) {
        std::error_code ec;
        std::filesystem::path canonical
            = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
        // A folder that cannot be resolved is left off the list, so prefabs in it are refused.
        if (!ec) {
            allowedFolders_.push_back(std::move(canonical));
        }
    };
    if (!contentRoot_.empty()) {
        allow(contentRoot_);
    }
    const std::filesystem::path sceneFolder = std::filesystem::path(fileName).parent_path();
    // A bare file name such as "Menu.json" has an empty parent path, which here means the current
    // folder.
    allow(sceneFolder.empty() ? std::filesystem::path(".") : sceneFolder);
    try {
        SceneDocument& doc = *document_;
        doc.file_ = fileName;
        // Scope 0 is the scene file itself. Each placed prefab appends a scope of its own, and the
        // `scope` of a FileContext is an index into this list.
        doc.scopes_.push_back({});
        const FileContext context { fileName, std::filesystem::path(fileName).parent_path(), 0 };
        const Json top = readJson(text, fileName);
        readTop(top, context, false);
        // readTop has checked the type of the name. Without a name the file's stem serves:
        // "levels/Menu.json" gives "Menu".
        doc.name_ = top.contains("name") ? top["name"].get<std::string>()
                                         : std::filesystem::path(fileName).stem().string();
        if (top.contains("objects")) {
            const Json& objects = top["objects"];
            for (std::size_t i = 0; i < objects.size(); ++i) {
                // A parent of -1 makes a root, and roots have depth 1. The label tells errors
                // which object is meant for as long as its name is not known to be valid.
                createNode(objects[i], context, -1, 1, "/(object " + std::to_string(i) + ")");
            }
        }
        // Names are checked on the finished tree, because a prefab's root is renamed and overrides
        // may add children after the prefab's own were made.
        checkSiblingNames(doc.roots_);
        for (const SceneDocument::Node& node : doc.nodes_) {
            checkSiblingNames(node.children);
        }
        // Comes after the name checks, so that a path in a reference cannot fit two siblings.
        convertFields();
    } catch (SceneError& error) {
        // Drops the half-built document, so nothing of a failed parse stays behind in the parser.
        document_.reset();
        return std::move(error);
    } catch (const std::exception& e) {
        // Every check above is meant to come first; this keeps a missed one a load error, not a crash.
        document_.reset();
        return SceneError { fileName, "", "", std::string("cannot be read: ") + e.what() };
    }
    // Ownership goes to the caller; document_ is null until the next parse.
    return std::move(document_);
}

// Checks the top level of a scene or prefab file and reads its materials, but leaves the objects
// themselves to the caller. With `prefab` set it also insists on exactly one object, which is what
// lets placePrefab take objects[0] without a test.
void SceneParser::readTop(const nlohmann::json& top, const FileContext& context, bool prefab)
{
    if (!top.is_object()) {
        fail(context, "", "",
            "a scene file is a JSON object {\"name\": ..., \"materials\": ..., \"objects\": [...]}");
    }
    for (const auto& [key, value] : top.items()) {
        if (!isOneOf(key, kTopKeys)) {
            fail(context, "", key, "unknown key (a scene file has " + listOf(kTopKeys) + ")");
        }
    }
    if (top.contains("name") && !top["name"].is_string()) {
        fail(context, "", "name", "the scene's name is a string");
    }
    if (top.contains("objects") && !top["objects"].is_array()) {
        fail(context, "", "objects", "expects a list of objects");
    }
    if (prefab) {
        const std::size_t count = top.contains("objects") ? top["objects"].size() : 0;
        if (count != 1) {
            fail(context, "", "objects",
                "a prefab file has exactly one root object, this one has " + std::to_string(count));
        }
    }
    if (top.contains("materials")) {
        readMaterials(top["materials"], context);
    }
}

void SceneParser::readMaterials(const nlohmann::json& materials, const FileContext& context)
{
    if (!materials.is_object()) {
        fail(context, "", "materials", "expects an object of materials by name");
    }
    // The codec asks for a resolver even though colours and vectors hold no references. Scope 0 is
    // there from the start of the parse.
    DocumentRefResolver noReferences(*document_, 0);
    const ValueCodec::Context codec { noReferences, assets_, {}, &document_->warnings_ };
    for (const auto& [name, json] : materials.items()) {
        const std::string where = "materials." + name;
        if (!json.is_object()) {
            fail(context, "", where, "a material is an object {\"color\": [r, g, b, a], \"texture\": ...}");
        }
        Material m;
        m.name = name;
        for (const auto& item : json.items()) {
            const std::string& key = item.key(); // named, not bound: lambdas below capture them
            const Json& value = item.value();
            if (!isOneOf(key, kMaterialKeys)) {
                fail(context, "", where + "." + key,
                    "unknown key (a material has " + listOf(kMaterialKeys) + ")");
            }
            // `fail` throws, so the std::get after the test is reached only when there is a value.
            // The result has the kind of the field passed in, which is why the callers below read
            // through as<>() without a null test.
            auto convert = [&](const FieldInfo& f) -> Value {
                auto result = ValueCodec::fromJson(f, value, codec);
                if (auto* error = std::get_if<std::string>(&result)) {
                    fail(context, "", where + "." + key, *error);
                }
                return std::get<Value>(std::move(result));
            };
            if (key == "color") {
                m.color = *convert(kColorField).as<Color>();
            } else if (key == "emission") {
                m.emissionColor = *convert(kColorField).as<Color>();
            } else if (key == "offset") {
                m.textureOffset = *convert(kVec2Field).as<glm::vec2>();
            } else if (key == "scale") {
                m.textureScale = *convert(kVec2Field).as<glm::vec2>();
            } else if (key == "texture") {
                if (!value.is_string()) {
                    fail(context, "", where + "." + key, "expects a texture name (a string)");
                }
                m.texture = value.get<std::string>();
                // A missing texture does not stop the load: the name is kept and a warning goes
                // with the document. An empty name is not looked up.
                if (!m.texture.empty() && !assets_.has(AssetKind::Texture, m.texture)) {
                    document_->warnings_.push_back("material " + name + ": no texture named \"" + m.texture
                        + "\"; a checker is drawn in its place");
                }
            } else if (key == "keywords") {
                if (!value.is_array()) {
                    fail(context, "", where + "." + key, "expects a list of keyword strings");
                }
                for (const Json& k : value) {
                    if (!k.is_string()) {
                        fail(context, "", where + "." + key, "expects a list of keyword strings");
                    }
                    m.keywords.insert(k.get<std::string>());
                }
            }
        }
        // Scene and prefabs share one table of materials. emplace leaves an existing entry alone,
        // so repeating a material with equal values is fine, while a difference is an error, as
        // only one of the two could apply.
        auto [it, added] = document_->materials_.emplace(name, m);
        if (!added && !(it->second == m)) {
            fail(context, "", where, "material \"" + name + "\" is defined twice with different values");
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The object tree
// ---------------------------------------------------------------------------------------------

std::size_t SceneParser::newNode(int parent, std::string name, const FileContext& context, int bindScope)
{
    SceneDocument& doc = *document_;
    // The index is what everything else uses to name the node: the parent's child list or the
    // roots, the scope, and the caller. It holds while the list grows, which a reference into it
    // need not.
    const std::size_t index = doc.nodes_.size();
    // With a limit of 50000, indices 0 to 49999 are handed out and the next object fails. Prefab
    // contents pass through here too, so a few short files that place each other many times meet
    // the same limit.
    if (index >= limits_.maxObjects) {
        fail(context, (parent >= 0 ? localPath(static_cast<std::size_t>(parent), context) : "") + "/" + name,
            "",
            "the scene expands to more than " + std::to_string(limits_.maxObjects)
                + " objects, the object limit of one load (prefabs placing prefabs?)");
    }
    doc.nodes_.emplace_back();
    doc.nodes_[index].name = std::move(name);
    doc.nodes_[index].parent = parent;
    if (parent >= 0) {
        doc.nodes_[static_cast<std::size_t>(parent)].children.push_back(index);
    } else {
        doc.roots_.push_back(index);
    }
    // Must be set before origin runs below: localPath stops climbing at the scope's root and would
    // otherwise go on into the including file's objects.
    if (bindScope >= 0) {
        doc.scopes_[static_cast<std::size_t>(bindScope)].root = static_cast<int>(index);
    }
    doc.nodes_[index].origin = origin(index, context);
    return index;
}

// Notes the file and path of a node as text, for faults found only after the tree is built, when
// the FileContext is gone. Returns the index of the entry.
std::size_t SceneParser::origin(std::size_t node, const FileContext& context)
{
    document_->origins_.push_back({ context.file, localPath(node, context) });
    return document_->origins_.size() - 1;
}

// The path of a node as the file of `context` sees it. It climbs from the node to the scope's
// root, puts the root's name from the prefab file in front and stops. Take a prefab with root
// "Plane" placed as "/Field/P1": its child Wing is "/Plane/Wing" in the prefab's context. Where no
// root matches, the climb goes on to the top and gives "/Field/P1/Wing".
std::string SceneParser::localPath(std::size_t node, const FileContext& context) const
{
    const SceneDocument& doc = *document_;
    const SceneDocument::Scope& scope = doc.scopes_[context.scope];
    std::string out;
    for (int n = static_cast<int>(node); n >= 0; n = doc.nodes_[static_cast<std::size_t>(n)].parent) {
        if (n == scope.root) {
            return "/" + scope.rootName + out;
        }
        out = "/" + doc.nodes_[static_cast<std::size_t>(n)].name + out;
    }
    return out;
}

// Checks an object's name and depth, then either adds a node and applies the keys or leaves both
// to placePrefab. A `bindScope` of 0 or more is the scope whose root this object becomes; a
// negative one binds nothing. Returns the index of the node.
std::size_t SceneParser::createNode(const nlohmann::json& json, const FileContext& context, int parent,
    int depth, const std::string& label, int bindScope)
{
    const std::string parentPath = parent >= 0 ? localPath(static_cast<std::size_t>(parent), context) : "";
    if (!json.is_object()) {
        fail(context, label, "", "an object is a JSON object {\"name\": ..., ...}");
    }
    if (!json.contains("name")) {
        fail(context, label, "name", "every object needs a name");
    }
    if (!json["name"].is_string() || json["name"].get<std::string>().empty()) {
        fail(context, label, "name", "the name is a non-empty string");
    }
    const std::string name = json["name"].get<std::string>();
    if (name.find('/') != std::string::npos) {
        fail(context, parentPath + "/" + name, "name", "a name cannot hold '/', which separates path steps");
    }
    // Also bounds recursion: this function calls itself through readChildren and placePrefab, and
    // the scene loader later walks the tree recursively.
    if (depth > kMaxObjectDepth) {
        fail(context, parentPath + "/" + name, "children",
            "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    }
    if (json.contains("prefab")) {
        const std::size_t placed = placePrefab(json, context, parent, depth);
        // Reached when the root of a prefab is itself a placed prefab. The one node is then the
        // root of both scopes, and each scope keeps its own name for it.
        if (bindScope >= 0) {
            document_->scopes_[static_cast<std::size_t>(bindScope)].root = static_cast<int>(placed);
        }
        return placed;
    }
    const std::size_t node = newNode(parent, name, context, bindScope);
    applyObject(node, json, context, false, depth);
    return node;
}

std::size_t SceneParser::placePrefab(
    const nlohmann::json& json, const FileContext& context, int parent, int depth)
{
    // Read without a test, as createNode has already checked that the name is a non-empty string.
    const std::string name = json["name"].get<std::string>();
    const std::string here
        = (parent >= 0 ? localPath(static_cast<std::size_t>(parent), context) : std::string()) + "/" + name;
    const Json& ref = json["prefab"];
    if (!ref.is_string() || ref.get<std::string>().empty()) {
        fail(context, here, "prefab", "expects a prefab file name, such as \"prefabs/plane.json\"");
    }
    const std::string relative = ref.get<std::string>();
    // A NUL would end the path where the system reads it while the checks below saw all of it.
    if (std::any_of(relative.begin(), relative.end(),
            [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
        fail(context, here, "prefab", "a prefab path cannot hold control characters");
    }
    if (std::filesystem::path(relative).is_absolute()) {
        fail(context, here, "prefab",
            "a prefab path is relative to the content folder, such as \"prefabs/plane.json\"; this one is "
            "absolute");
    }
    std::filesystem::path found;
    std::filesystem::path canonical;
    std::error_code ec;
    // Beside the including file first, then in the content folder (never the current folder). A
    // path that leads out of the allowed folders is refused whether or not its target exists.
    std::string looked;
    bool leftTheFolder = false;
    for (const std::filesystem::path* base :
        { &context.folder, static_cast<const std::filesystem::path*>(&contentRoot_) }) {
        if (base->empty() && base == &contentRoot_) {
            continue;
        }
        // Two forms of one path. `candidate` appears in messages and gives the folder where this
        // prefab's own prefabs are looked for first; `resolved` is absolute with links followed,
        // and is the one tested against the allowed folders, compared for cycles and opened.
        const std::filesystem::path candidate = (*base / relative).lexically_normal();
        const std::filesystem::path resolved
            = std::filesystem::weakly_canonical(std::filesystem::absolute(candidate, ec), ec);
        if (ec || !insideAllowedFolder(resolved)) {
            leftTheFolder = true;
            continue;
        }
        if (std::filesystem::exists(resolved, ec)) {
            found = candidate;
            canonical = resolved;
            break;
        }
        // Lists only places that were allowed but held no file, for the message below.
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    // One refused base is enough for this message, even when the other base was allowed and merely
    // had no such file.
    if (found.empty() && leftTheFolder) {
        fail(context, here, "prefab",
            "the prefab path \"" + relative
                + "\" leads outside the content folder; prefabs are read only from it");
    }
    if (found.empty()) {
        fail(context, here, "prefab", "no prefab file \"" + relative + "\" (looked for " + looked + ")");
    }
    // The stack holds just the files being expanded at this moment, so one prefab placed twice
    // side by side is no cycle. If a.json places b.json and b.json places a.json again, the stack
    // is [a, b], the match is at 0 and the message reads "a.json -> b.json -> a.json".
    for (std::size_t i = 0; i < prefabStack_.size(); ++i) {
        if (prefabStack_[i] == canonical) {
            std::string chain;
            for (std::size_t j = i; j < prefabStack_.size(); ++j) {
                chain += prefabStack_[j].filename().string() + " -> ";
            }
            fail(context, here, "prefab", "prefab cycle: " + chain + canonical.filename().string());
        }
    }

    // The size of scopes_ is the index of the scope pushed a few lines below. Nothing in between
    // may add a scope, or the context would point to the wrong one.
    const FileContext prefabContext { found.string(), found.parent_path(), document_->scopes_.size() };
    const Json& top = prefabJson(canonical, found, context, here);
    // The top level is checked and the materials joined on the first placing in a parse. Later
    // placings get the same cached JSON and skip both.
    if (prefabsJoined_.insert(canonical).second) {
        readTop(top, prefabContext, true);
    }
    // The prefab's root is built as the prefab file has it, with a scope of its own...
    const Json& root = top["objects"][0];
    // A root without a proper name gets an empty one here; createNode then reports the fault.
    const bool named = root.is_object() && root.contains("name") && root["name"].is_string();
    document_->scopes_.push_back({ -1, named ? root["name"].get<std::string>() : std::string() });
    prefabStack_.push_back(canonical);
    // The node hangs under the including file's parent but is read in the prefab's own context.
    // The depth is not raised, because the prefab's root takes the place of the placing object.
    const std::size_t node = createNode(
        root, prefabContext, parent, depth, "/(object 0)", static_cast<int>(prefabContext.scope));
    prefabStack_.pop_back();

    // ...then this object's keys go over it, under this object's name.
    document_->nodes_[node].name = name;
    // Uses the including file's context, so references in the overrides are looked up in that
    // file's scope and errors name that file.
    applyObject(node, json, context, true, depth);
    return node;
}

const nlohmann::json& SceneParser::prefabJson(const std::filesystem::path& canonical,
    const std::filesystem::path& file, const FileContext& including, const std::string& here)
{
    if (auto it = prefabCache_.find(canonical); it != prefabCache_.end()) {
        return it->second;
    }
    std::string text;
    std::string error;
    // A file that cannot be read is blamed on the object that places it. Faults in its JSON, found
    // by readJson below, name the prefab file instead.
    if (!TextFile::read(canonical, limits_.maxFileBytes, "the scene file size limit", text, error)) {
        fail(including, here, "prefab", "cannot read the prefab file " + file.string() + ": " + error);
    }
    // placePrefab holds on to this reference while nested prefabs add entries, so the cache must
    // be a container whose entries stay put as it grows.
    return prefabCache_.emplace(canonical, readJson(text, file.string())).first->second;
}

bool SceneParser::insideAllowedFolder(const std::filesystem::path& canonical) const
{
    for (const std::filesystem::path& folder : allowedFolders_) {
        if (isWithin(canonical, folder)) {
            return true;
        }
    }
    return false;
}

// Writes the keys found in `json` onto a node that already exists. An absent key leaves the node
// as it is, which means the default on a new node and the prefab's value when `overriding`. That
// flag also makes components and children merge with the ones present instead of just being added.
void SceneParser::applyObject(
    std::size_t node, const nlohmann::json& json, const FileContext& context, bool overriding, int depth)
{
    const std::string here = localPath(node, context);
    // All keys are checked before the first one is applied. "name" and "prefab" are allowed here
    // but not read, as createNode and placePrefab deal with them.
    for (const auto& [key, value] : json.items()) {
        if (!isOneOf(key, kObjectKeys)) {
            fail(context, here, key, "unknown key (an object has " + listOf(kObjectKeys) + ")");
        }
    }
    auto vec3 = [&](const char* key) {
        auto result
            = ValueCodec::fromJson(kVec3Field, json[key], DocumentRefResolver(*document_, 0), assets_);
        if (auto* error = std::get_if<std::string>(&result)) {
            fail(context, here, key, *error);
        }
        return *std::get<Value>(result).as<glm::vec3>();
    };
    // Keep no reference into nodes_ across calls that add nodes.
    {
        SceneDocument::Node& n = document_->nodes_[node];
        if (json.contains("tag")) {
            if (!json["tag"].is_string() || json["tag"].get<std::string>().empty()) {
                fail(context, here, "tag", "the tag is a non-empty string");
            }
            n.tag = json["tag"].get<std::string>();
        }
        if (json.contains("layer")) {
            const Json& layer = json["layer"];
            int index = -1;
            if (layer.is_number_integer()) {
                const auto i = layer.get<std::int64_t>();
                // The range is tested on 64 bits before the value is narrowed, so 4294967297 is
                // refused and does not turn into layer 1. Anything that is neither an integer nor
                // a string leaves the index at -1 and ends in the same error.
                index = i >= 0 && i < 32 ? static_cast<int>(i) : -1;
            } else if (layer.is_string()) {
                index = assets_.layer(layer.get<std::string>());
            }
            if (index < 0) {
                fail(context, here, "layer",
                    "expects a layer number 0-31 or a layer name, got "
                        + layer.dump(-1, ' ', false, Json::error_handler_t::replace));
            }
            n.layer = index;
        }
        if (json.contains("active")) {
            if (!json["active"].is_boolean()) {
                fail(context, here, "active", "expects true or false");
            }
            n.active = json["active"].get<bool>();
        }
        if (json.contains("position")) {
            n.position = vec3("position");
        }
        if (json.contains("rotation")) {
            n.rotation = vec3("rotation");
        }
        if (json.contains("scale")) {
            n.scale = vec3("scale");
        }
    }
    if (json.contains("components")) {
        readComponents(node, json["components"], context, overriding);
    }
    if (json.contains("children")) {
        readChildren(node, json["children"], context, overriding, depth);
    }
}

void SceneParser::readComponents(
    std::size_t node, const nlohmann::json& list, const FileContext& context, bool overriding)
{
    const std::string here = localPath(node, context);
    if (!list.is_array()) {
        fail(context, here, "components", "expects a list of {\"type\": \"TypeName\", ...}");
    }
    // Fields are converted only after the whole tree is built. This entry lets an error found then
    // name the file and path where the value was written, which for an override is the including
    // file.
    const std::size_t from = origin(node, context);
    // Overrides match the components the prefab brought, not those added by this list.
    const std::size_t prefabCount = overriding ? document_->nodes_[node].components.size() : 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string slot = "components[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            fail(context, here, slot, "a component is {\"type\": \"TypeName\", FIELD: VALUE, ...}");
        }
        const std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::global().find(typeName);
        if (!type) {
            fail(context, here, slot, "unknown component type \"" + typeName + "\"");
        }
        if (!type->create) {
            fail(context, here, slot, typeName + " cannot be placed on an object (it is abstract)");
        }
        auto& components = document_->nodes_[node].components;
        SceneDocument::ComponentEntry* merged = nullptr;
        // Matches the exact type, not a base type, and takes the first hit. If the prefab has two
        // components of one type, an override reaches the first; two override entries of that type
        // both go to it.
        for (std::size_t k = 0; k < prefabCount; ++k) {
            if (components[k].type == type) {
                merged = &components[k];
                break;
            }
        }
        if (!merged) {
            // The pointer stays good for the rest of the entry: the list grows only here, and no
            // nodes are added while components are read.
            merged = &components.emplace_back();
            merged->type = type;
        }
        for (const auto& [key, value] : entry.items()) {
            if (key == "type") {
                continue;
            }
            // The type's own fields come first, so a type that declares "enabled" has it treated
            // like any other field. The branch below is for types without one, where true is
            // accepted and stores nothing.
            const FieldInfo* field = type->field(key);
            if (!field) {
                if (key == "enabled") {
                    // Only behaviours have the switch; a plain component is always enabled.
                    if (!value.is_boolean()) {
                        fail(context, here, typeName + ".enabled", "expects true or false");
                    }
                    if (!value.get<bool>()) {
                        fail(context, here, typeName + ".enabled",
                            typeName
                                + " has no enabled switch (it is not a Behaviour), so it cannot be false");
                    }
                    continue;
                }
                fail(context, here, typeName + "." + key, typeName + " has no field \"" + key + "\"");
            }
            SceneDocument::FieldValue fv;
            fv.field = field;
            // A copy, because conversion waits for convertFields, and the JSON of a reference is
            // needed again when the document is instantiated, after the parsed text is gone.
            fv.json = value;
            fv.scope = context.scope;
            fv.origin = from;
            // Keeps one value for each field of a component. An override replaces the prefab's
            // value whole, with its scope and origin; a list is not joined to the prefab's list.
            const auto existing = std::find_if(merged->fields.begin(), merged->fields.end(),
                [&](const SceneDocument::FieldValue& f) { return f.field == field; });
            if (existing != merged->fields.end()) {
                *existing = std::move(fv);
            } else {
                merged->fields.push_back(std::move(fv));
            }
        }
    }
}

void SceneParser::readChildren(
    std::size_t node, const nlohmann::json& list, const FileContext& context, bool overriding, int depth)
{
    const std::string here = localPath(node, context);
    if (!list.is_array()) {
        fail(context, here, "children", "expects a list of objects");
    }
    // Just the children the prefab brought can be merged into. If it has Wing and Tail and this
    // list names Tail and Light, Tail's keys go onto the existing node and Light becomes a new
    // one. Two new children of one name are both created, and checkSiblingNames then reports them.
    const std::size_t prefabCount = overriding ? document_->nodes_[node].children.size() : 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& child = list[i];
        const std::string label = here + "/(child " + std::to_string(i) + ")";
        if (overriding && child.is_object() && child.contains("name") && child["name"].is_string()) {
            const std::string name = child["name"].get<std::string>();
            int match = -1;
            for (std::size_t k = 0; k < prefabCount; ++k) {
                const std::size_t c = document_->nodes_[node].children[k];
                if (document_->nodes_[c].name == name) {
                    match = static_cast<int>(c);
                    break;
                }
            }
            if (match >= 0) {
                if (child.contains("prefab")) {
                    fail(context, here + "/" + name, "prefab",
                        "this merges into the prefab's child " + name
                            + ", which cannot become another prefab");
                }
                // Stays in overriding mode, so grandchildren are matched by name in the same way,
                // at any depth.
                applyObject(static_cast<std::size_t>(match), child, context, true, depth + 1);
                continue;
            }
        }
        createNode(child, context, static_cast<int>(node), depth + 1, label);
    }
}

void SceneParser::checkSiblingNames(const std::vector<std::size_t>& siblings) const
{
    const auto& nodes = document_->nodes_;
    // The views point into the nodes' names, so the nodes must not change while the set is in use.
    std::unordered_set<std::string_view> names;
    names.reserve(siblings.size());
    for (std::size_t sibling : siblings) {
        if (!names.insert(nodes[sibling].name).second) {
            const SceneDocument::Origin& o = document_->origins_[nodes[sibling].origin];
            throw SceneError { o.file, o.objectPath, "name",
                "two objects under one parent are named \"" + nodes[sibling].name + "\"" };
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Field values
// ---------------------------------------------------------------------------------------------

void SceneParser::convertFields()
{
    // Converts each collected field in the scope of the file that wrote it, which also proves that
    // its references resolve. No live objects exist yet, so the result for a reference is dropped.
    SceneDocument& doc = *document_;
    // Looks in the document's whole table, so a material defined in the scene or in any prefab it
    // placed counts.
    auto hasMaterial = [&doc](std::string_view name) { return doc.materials_.contains(std::string(name)); };
    for (SceneDocument::Node& node : doc.nodes_) {
        for (SceneDocument::ComponentEntry& component : node.components) {
            for (SceneDocument::FieldValue& fv : component.fields) {
                DocumentRefResolver resolver(doc, fv.scope);
                auto result = ValueCodec::fromJson(*fv.field, fv.json,
                    ValueCodec::Context { resolver, assets_, hasMaterial, &doc.warnings_ });
                if (auto* error = std::get_if<std::string>(&result)) {
                    const SceneDocument::Origin& o = doc.origins_[fv.origin];
                    // Names the file the value came from: a bad override points to the scene that
                    // holds it and not to the prefab.
                    throw SceneError { o.file, o.objectPath, component.type->name + "." + fv.field->name,
                        *error };
                }
                if (holdsReferences(*fv.field)) {
                    // The JSON is kept along with this flag, which tells the loader to convert the
                    // value again once the objects exist.
                    fv.needsObjects = true;
                } else {
                    fv.value = std::get<Value>(std::move(result));
                    // The finished value replaces the JSON, which is not needed again and is freed
                    // here.
                    fv.json = nullptr;
                }
            }
        }
    }
}

// Throws in every case, so callers go on after a check as if it had passed and need no return of
// their own. The exception ends in parse, which returns it as the result.
void SceneParser::fail(
    const FileContext& context, std::string objectPath, std::string field, std::string message) const
{
    throw SceneError { context.file, std::move(objectPath), std::move(field), std::move(message) };
}

} // namespace fg
