/*
 * Fills and answers the tables of asset names and layer numbers. The constructor registers the
 * built-in entries, so lookups work at once, and later `add` and `addLayer` calls extend the same
 * tables. Names sit in one sorted set per kind, picked by the enum's value; layers have a map of
 * their own.
 */
#include "platform/core/Assets.h"

namespace fg {

Assets::Assets()
{
    for (const char* clip : kBuiltInClips) {
        add(AssetKind::Clip, clip);
    }
    for (const char* mesh : { "box", "sphere", "cylinder", "capsule", "cone", "plane", "torus", "terrain" }) {
        add(AssetKind::Mesh, mesh);
    }
    // The renderer's procedural textures; UI pictures may name them too, or the UI shapes.
    for (const char* texture : { "checker", "runway", "grass", "water", "concrete", "windows" }) {
        add(AssetKind::Texture, texture);
        add(AssetKind::Picture, texture);
    }
    // The planes' liveries (drawn by the renderer, as above).
    for (const char* texture : { "livery_red", "livery_yellow", "livery_blue", "livery_white",
             "livery_skyblue", "livery_cream", "livery_olive", "livery_silver", "livery_slate" }) {
        add(AssetKind::Texture, texture);
    }
    for (const char* picture : { "circle", "ring", "rounded", "star" }) {
        add(AssetKind::Picture, picture);
    }
    addLayer("Default", 0);
    addLayer("Ignore Raycast", 2);
    addLayer("Water", 4);
    addLayer("UI", 5);
    addLayer("Terrain", 8);
    addLayer("Player", 9);
}

int Assets::layer(std::string_view name) const
{
    auto it = layers_.find(name);
    return it == layers_.end() ? -1 : it->second;
}

void Assets::addLayer(std::string name, int index)
{
    // An index outside 0 to 31 is dropped silently, and a name already present keeps its old
    // number. A valid index for a known name replaces the old one.
    if (index >= 0 && index < 32) {
        layers_[std::move(name)] = index;
    }
}

void Assets::add(AssetKind kind, std::string name)
{
    // Adding a name twice changes nothing. Kinds don't clash: "ring" is both a clip and a picture.
    names_[static_cast<int>(kind)].insert(std::move(name));
}

bool Assets::has(AssetKind kind, std::string_view name) const
{
    const auto& set = names_[static_cast<int>(kind)];
    return set.find(name) != set.end();
}

const std::set<std::string, std::less<>>& Assets::names(AssetKind kind) const
{
    // This is the live set, not a copy, so later additions show through the reference.
    return names_[static_cast<int>(kind)];
}

} // namespace fg
