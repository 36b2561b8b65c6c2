#pragma once

#include "platform/reflect/TypeInfo.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace fg {

/// The names of the assets scene files may refer to, by kind (clips, pictures, textures, meshes).
/// Materials are the running scene's own (World::materials) and are not listed here.
class Assets {
public:
    /// The clips every scene can use.
    static constexpr const char* kBuiltInClips[] = { "engine", "wind", "click", "crash", "splash", "skid",
        "boost", "menu_music", "mission_music", "ring", "star", "drop" };

    Assets();
    void add(AssetKind kind, std::string name);
    bool has(AssetKind kind, std::string_view name) const;
    const std::set<std::string, std::less<>>& names(AssetKind kind) const;

    /// Layers by name, 0 to 31: "Default" 0, "Ignore Raycast" 2, "Water" 4, "UI" 5, and any that a
    /// project adds. -1 for a name that is not a layer.
    int layer(std::string_view name) const;
    void addLayer(std::string name, int index);
    const std::map<std::string, int, std::less<>>& layers() const { return layers_; }

private:
    std::set<std::string, std::less<>> names_[6];
    std::map<std::string, int, std::less<>> layers_;
};

} // namespace fg
