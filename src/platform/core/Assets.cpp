#include "platform/core/Assets.h"

namespace fg {

Assets::Assets()
{
    for (const char* clip : kBuiltInClips) {
        add(AssetKind::Clip, clip);
    }
    for (const char* mesh : {"box", "sphere", "cylinder", "capsule", "cone", "plane", "torus", "terrain"}) {
        add(AssetKind::Mesh, mesh);
    }
}

void Assets::add(AssetKind kind, std::string name)
{
    names_[static_cast<int>(kind)].insert(std::move(name));
}

bool Assets::has(AssetKind kind, std::string_view name) const
{
    const auto& set = names_[static_cast<int>(kind)];
    return set.find(name) != set.end();
}

const std::set<std::string, std::less<>>& Assets::names(AssetKind kind) const
{
    return names_[static_cast<int>(kind)];
}

} // namespace fg
