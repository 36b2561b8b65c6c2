#pragma once

#include <cstddef>

namespace fg {

/// Bounds on what one scene load may read and create, so that a broken or hostile file is a load
/// error instead of exhausting memory. The defaults leave the largest scene of the game many times
/// over.
struct SceneLimits {
    /// Objects one load may create, prefab contents included (the largest scene has about 320).
    std::size_t maxObjects = 50000;
    /// Bytes of one scene or prefab file.
    std::size_t maxFileBytes = 16u * 1024u * 1024u;
    /// Bytes of the scene catalogue.
    std::size_t maxCatalogueBytes = 1024u * 1024u;
};

} // namespace fg
