#pragma once

#include "platform/reflect/TypeInfo.h"
#include "platform/render/Material.h"

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

/// A scene file after parsing and checking, prefabs placed and overrides applied: what
/// SceneLoader::instantiate builds into the world. Every field value in it has been checked, so
/// building it cannot fail. Made only by SceneParser.
class SceneDocument {
public:
    /// Where something was written: the file and the object's path in that file.
    struct Origin {
        std::string file;
        std::string objectPath;
    };

    /// One field a component gets from the file. Values without references are converted while
    /// parsing; values with references keep their (checked) JSON until the objects exist.
    struct FieldValue {
        const FieldInfo* field = nullptr;
        Value value; ///< the value, unless `needsObjects`
        nlohmann::json json; ///< the JSON, while `needsObjects`
        std::size_t scope = 0; ///< what the reference paths in it resolve against (see Scope)
        std::size_t origin = 0; ///< index into origins()
        bool needsObjects = false;
    };

    struct ComponentEntry {
        const TypeInfo* type = nullptr;
        std::vector<FieldValue> fields;
    };

    /// One object. `rotation` is Euler degrees (see Transform).
    struct Node {
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        glm::vec3 position { 0.0f };
        glm::vec3 rotation { 0.0f };
        glm::vec3 scale { 1.0f };
        std::vector<ComponentEntry> components;
        std::vector<std::size_t> children; ///< node indices, in order
        int parent = -1; ///< node index; -1 for a root
        std::size_t origin = 0; ///< index into origins()
    };

    /// Reference paths are absolute within the file that holds them: for the scene file (scope 0,
    /// `root` -1) they start at the scene's roots; for a placed prefab they start at the prefab's
    /// root, under the name it has in the prefab file.
    struct Scope {
        int root = -1;
        std::string rootName;
    };

    const std::string& name() const { return name_; }
    /// The scene file as errors name it.
    const std::string& file() const { return file_; }
    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<std::size_t>& roots() const { return roots_; }
    const std::vector<Scope>& scopes() const { return scopes_; }
    const std::vector<Origin>& origins() const { return origins_; }
    /// The scene's materials and those of its prefabs, by name.
    const std::map<std::string, Material>& materials() const { return materials_; }
    /// Missing pictures and textures; logged when the document is built into the world.
    const std::vector<std::string>& warnings() const { return warnings_; }

    /// The node at an absolute path within `scope`, or -1.
    int find(std::string_view path, std::size_t scope = 0) const;
    /// The node's path from the document's roots ("/Root/Child").
    std::string path(std::size_t node) const;

private:
    friend class SceneParser;

    std::string name_;
    std::string file_;
    std::vector<Node> nodes_;
    std::vector<std::size_t> roots_;
    std::vector<Scope> scopes_;
    std::vector<Origin> origins_;
    std::map<std::string, Material> materials_;
    std::vector<std::string> warnings_;
};

} // namespace fg
