#pragma once

#include "platform/reflect/TypeInfo.h"

#include <set>
#include <string>
#include <string_view>

namespace fg {

/// The names of the assets scene files may refer to, by kind (clips, pictures, textures, meshes).
/// Materials are the running scene's own (World::materials) and are not listed here.
class Assets {
public:
    /// The clips every scene can use.
    static constexpr const char* kBuiltInClips[] = {
        "engine", "wind", "click", "crash", "splash", "skid", "boost", "menu_music", "mission_music"};

    Assets();
    void add(AssetKind kind, std::string name);
    bool has(AssetKind kind, std::string_view name) const;
    const std::set<std::string, std::less<>>& names(AssetKind kind) const;

private:
    std::set<std::string, std::less<>> names_[6];
};

} // namespace fg
