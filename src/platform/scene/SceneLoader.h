#pragma once

#include "platform/scene/SceneError.h"
#include "platform/scene/SceneLimits.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace fg {

class Engine;
class SceneDocument;

/// Reads scene files (JSON, with prefabs) and builds them into the engine's world.
///
/// Parsing checks everything a file can get wrong (malformed JSON, unknown type or field, wrong
/// value type, a reference to a missing object, a prefab cycle, a duplicate sibling name, a
/// missing clip or material) and touches nothing in the world; only a document that parsed is
/// ever instantiated, so a bad file loads nothing.
class SceneLoader {
public:
    using Result = std::variant<std::unique_ptr<SceneDocument>, SceneError>;

    /// Prefab paths ("prefabs/x.json") resolve against the including file's folder first, then
    /// against `contentRoot` (skipped when empty). Component types are looked up by name in
    /// TypeRegistry::global().
    /// `limits` bound the files read and the objects one parse may create.
    SceneLoader(Engine& engine, std::filesystem::path contentRoot, SceneLimits limits = {});
    ~SceneLoader();

    Result parseFile(const std::filesystem::path& file) const;
    /// `fileName` is what errors name.
    Result parseText(std::string_view text, const std::string& fileName) const;

    /// Adds the document's materials and objects to the world. Objects are built held and
    /// released root by root, so `awake`/`onEnable` run once everything is in place. References
    /// lead to the objects built here, never to objects already in the world. A material of a name
    /// the world has takes the new values in place. The document's warnings (missing pictures and
    /// textures) are logged. Cannot fail: the document was checked when it was parsed.
    void instantiate(const SceneDocument& document) const;

private:
    Engine& engine_;
    std::filesystem::path contentRoot_;
    SceneLimits limits_;
};

} // namespace fg
