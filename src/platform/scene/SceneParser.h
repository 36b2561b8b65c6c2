#pragma once

#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneLimits.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fg {

class Assets;

/// Reads one scene file (and the prefabs it places) into a SceneDocument, checking everything the
/// scene file format allows to go wrong. One parser makes one document; SceneLoader drives it.
///
/// Two passes: the first builds the object tree (prefabs placed, their overrides applied, names
/// and keys checked), the second converts every field value, since references may point at
/// objects anywhere in the file, prefab children included.
class SceneParser {
public:
    /// Deeper object nesting (children of children...) is refused rather than risk the stack.
    static constexpr int kMaxObjectDepth = 64;
    /// Deeper JSON nesting ([[[...]]]) is refused before it is parsed.
    static constexpr int kMaxJsonDepth = 256;

    /// Prefab paths must lead to files inside `contentRoot` or inside the folder of the scene file
    /// being parsed (after normalising and following symbolic links).
    SceneParser(const Assets& assets, std::filesystem::path contentRoot, SceneLimits limits = {});

    /// `fileName` is what errors name; prefab paths resolve against its folder first.
    std::variant<std::unique_ptr<SceneDocument>, SceneError> parse(
        std::string_view text, const std::string& fileName);

    /// Parses JSON text, refusing nesting deeper than kMaxJsonDepth and an object that holds one
    /// key twice; throws SceneError naming `fileName`.
    static nlohmann::json readJson(std::string_view text, const std::string& fileName);

private:
    /// The file whose JSON is being read: what errors name, where its prefab paths resolve, and
    /// the scope its reference paths resolve in.
    struct FileContext {
        std::string file;
        std::filesystem::path folder;
        std::size_t scope = 0;
    };

    void readTop(const nlohmann::json& top, const FileContext& context, bool prefab);
    void readMaterials(const nlohmann::json& materials, const FileContext& context);
    /// `bindScope`, when not -1, is the scope whose root the new node becomes (a prefab's root).
    std::size_t createNode(const nlohmann::json& json, const FileContext& context, int parent, int depth,
        const std::string& label, int bindScope = -1);
    std::size_t placePrefab(const nlohmann::json& json, const FileContext& context, int parent, int depth);
    void applyObject(
        std::size_t node, const nlohmann::json& json, const FileContext& context, bool overriding, int depth);
    void readComponents(
        std::size_t node, const nlohmann::json& list, const FileContext& context, bool overriding);
    void readChildren(
        std::size_t node, const nlohmann::json& list, const FileContext& context, bool overriding, int depth);
    void checkSiblingNames(const std::vector<std::size_t>& siblings) const;
    void convertFields();

    std::size_t newNode(int parent, std::string name, const FileContext& context, int bindScope);
    std::size_t origin(std::size_t node, const FileContext& context);
    /// The node's path within the file of `context`, as errors in that file name it.
    std::string localPath(std::size_t node, const FileContext& context) const;
    const nlohmann::json& prefabJson(const std::filesystem::path& canonical,
        const std::filesystem::path& file, const FileContext& including, const std::string& here);
    bool insideAllowedFolder(const std::filesystem::path& canonical) const;
    [[noreturn]] void fail(
        const FileContext& context, std::string objectPath, std::string field, std::string message) const;

    const Assets& assets_;
    std::filesystem::path contentRoot_;
    SceneLimits limits_;
    std::vector<std::filesystem::path> allowedFolders_; // canonical: the content folder, the scene's own
    std::unique_ptr<SceneDocument> document_;
    std::vector<std::filesystem::path> prefabStack_; // canonical paths being placed
    std::map<std::filesystem::path, nlohmann::json> prefabCache_; // canonical path -> parsed file
    std::set<std::filesystem::path> prefabsJoined_; // whose materials are in already
};

} // namespace fg
