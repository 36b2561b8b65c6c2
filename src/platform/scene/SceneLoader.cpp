/*
 * Turns a scene file or text into a checked document and, as a separate step, builds that document
 * into the engine's world. Parsing leaves the world alone and hands back either the document or an
 * error. Building runs in fixed passes: materials, held objects with their components, field
 * values, logged warnings, release of the roots. The vector `objects`, indexed like the document's
 * nodes, links the passes: the build pass fills it, and reference resolution, field writes and the
 * release read it.
 */
#include "platform/scene/SceneLoader.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextFile.h"
#include "platform/scene/DocumentRefResolver.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneParser.h"
#include "platform/scene/ValueCodec.h"

namespace fg {

SceneLoader::SceneLoader(Engine& engine, std::filesystem::path contentRoot, SceneLimits limits)
    : engine_(engine)
    , contentRoot_(std::move(contentRoot))
    , limits_(limits)
{
}

SceneLoader::~SceneLoader() = default;

SceneLoader::Result SceneLoader::parseFile(const std::filesystem::path& file) const
{
    std::string text;
    std::string error;
    if (!TextFile::read(file, limits_.maxFileBytes, "the scene file size limit", text, error)) {
        return SceneError { file.string(), "", "", "cannot read the scene file: " + error };
    }
    return parseText(text, file.string());
}

SceneLoader::Result SceneLoader::parseText(std::string_view text, const std::string& fileName) const
{
    // A new parser for each call, so no prefab JSON or other parse state carries over from one
    // load to the next.
    SceneParser parser(engine_.assets(), contentRoot_, limits_);
    return parser.parse(text, fileName);
}

void SceneLoader::instantiate(const SceneDocument& document) const
{
    World& world = engine_.world();
    for (const auto& [name, material] : document.materials()) {
        // operator[] makes an empty pointer for a name the world lacks; the test below tells that
        // apart from a material already in use.
        std::shared_ptr<Material>& slot = world.materials()[name];
        if (slot) {
            *slot = material; // renderers already sharing it see the new values
        } else {
            slot = std::make_shared<Material>(material);
        }
    }

    // Objects and components first, held, so that every reference has its target...
    const auto& nodes = document.nodes();
    std::vector<SceneObject*> objects(nodes.size(), nullptr);
    auto build = [&](auto& self, std::size_t index, SceneObject* parent) -> void {
        const SceneDocument::Node& node = nodes[index];
        // Only a root is created held. Its children are inactive through it, so the components
        // added below do not wake before the release.
        SceneObject& object = parent ? world.createObject(node.name, parent) : world.createHeld(node.name);
        objects[index] = &object;
        object.setTag(node.tag);
        object.setLayer(node.layer);
        object.setActive(node.active);
        Transform& t = object.transform();
        t.setLocalPosition(node.position);
        t.setLocalEulerAngles(node.rotation);
        t.setLocalScale(node.scale);
        for (const SceneDocument::ComponentEntry& entry : node.components) {
            object.addComponent(*entry.type);
        }
        for (std::size_t child : node.children) {
            self(self, child, &object);
        }
    };
    for (std::size_t root : document.roots()) {
        build(build, root, nullptr);
    }

    // ...then the fields, references resolved against the objects just made...
    const Assets& assets = engine_.assets();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const auto& specs = nodes[i].components;
        for (std::size_t k = 0; k < specs.size(); ++k) {
            // Relies on component k of the object being entry k of the node: the build pass added
            // them in that order to a new object.
            Component& component = *objects[i]->components()[k];
            for (const SceneDocument::FieldValue& fv : specs[k].fields) {
                bool written = false;
                if (fv.needsObjects) {
                    // The parser only checked this value. It is converted again from the JSON kept
                    // for it, now with the live objects at hand and in the scope of the file that
                    // wrote it.
                    DocumentRefResolver resolver(document, fv.scope, &objects);
                    auto value = ValueCodec::fromJson(*fv.field, fv.json, resolver, assets);
                    if (const Value* v = std::get_if<Value>(&value)) {
                        written = fv.field->set(component, *v);
                    }
                } else {
                    written = fv.field->set(component, fv.value);
                }
                if (!written) {
                    // The parser checked the value; a setter that still refuses it keeps its default.
                    Log::error(document.file() + ": object " + objects[i]->path() + ": field "
                        + specs[k].type->name + "." + fv.field->name + ": the component refused the value");
                }
            }
        }
    }

    // ...and last the roots are released in file order: awake and onEnable see everything in place.
    for (const std::string& warning : document.warnings()) {
        Log::warning(document.file() + ": " + warning);
    }
    for (std::size_t root : document.roots()) {
        world.release(*objects[root]);
    }
}

} // namespace fg
