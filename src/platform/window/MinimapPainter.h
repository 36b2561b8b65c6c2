#pragma once

#include "platform/gl/MinimapRenderer.h"

#include <glm/vec2.hpp>

struct ImDrawList;

namespace fg {

class Minimap;

/// Draws a Minimap widget with Dear ImGui into its rectangle: a frame, the ground picture turned
/// and moved to the map's heading and middle (see MinimapRenderer), the icons over it and the
/// player's arrow in the middle; in fixed-picture mode the fixed picture alone.
class MinimapPainter {
public:
    /// `picture` may be null (not drawn yet: the frame and icons only); `fixedTexture` is the GL
    /// texture of the map's fixed picture (0 when it names none); `pixelScale` turns the icons'
    /// reference pixels into ImGui's.
    static void paint(ImDrawList& draw, const Minimap& map, glm::vec2 lo, glm::vec2 hi,
        const MinimapRenderer::Picture* picture, unsigned fixedTexture, float pixelScale);
};

} // namespace fg
