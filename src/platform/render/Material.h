#pragma once

#include "platform/reflect/Value.h"

#include <set>
#include <string>

namespace fg {

/// A shared material: every renderer that names it draws with these values, so a change made by
/// game code (a colour, a texture offset, a keyword) shows on all of them.
struct Material {
    std::string name;
    Color color { 1.0f, 1.0f, 1.0f, 1.0f };
    std::string texture; ///< texture name; empty for none
    glm::vec2 textureOffset { 0.0f, 0.0f }; ///< in texture repeats
    glm::vec2 textureScale { 1.0f, 1.0f };
    Color emissionColor { 0.0f, 0.0f, 0.0f, 1.0f };
    std::set<std::string> keywords; ///< shader switches such as "EMISSION"

    bool isKeywordEnabled(const std::string& keyword) const { return keywords.contains(keyword); }
    void enableKeyword(const std::string& keyword) { keywords.insert(keyword); }
    void disableKeyword(const std::string& keyword) { keywords.erase(keyword); }

    bool operator==(const Material&) const = default;
};

} // namespace fg
