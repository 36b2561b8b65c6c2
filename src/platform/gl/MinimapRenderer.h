#pragma once

#include "platform/gl/GlHeaders.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/scene/Handle.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace fg {

class Engine;
class Minimap;
class SceneRenderer;

/// Draws the ground pictures of the live minimaps (see Minimap) for the window: a top-down,
/// north-up, flat-lit view of the still scene (terrain, water, runways, buildings, rings, the
/// goal; nothing that rides a Rigidbody, since the picture is kept for several frames, and nothing
/// smaller than one of its pixels, which would cost a draw call and show nothing) into a
/// small texture around the minimap's middle, 1.8 x its range each way so that the map can turn
/// and its middle move between redraws. A picture is redrawn after the minimap's refreshSeconds
/// of real time, when its middle has moved 0.3 ranges from the picture's, or when the range
/// changes; in fixed-picture mode it is not redrawn at all. A redraw costs a few milliseconds
/// under a software renderer, so it is rare: about once a second in flight. The minimap's painter then maps
/// the turned widget onto the picture and draws the icons over it.
///
/// Use with a current context: `init` once, `render` after the scene each frame (it leaves the
/// window's framebuffer and viewport as it found them), `clear` before the context goes.
class MinimapRenderer {
public:
    static constexpr int kPictureSize = 320; ///< pixels each way

    /// One minimap's picture: what it covers and the texture holding it.
    struct Picture {
        Handle map;
        GLuint fbo = 0;
        GLuint color = 0; ///< drawn into
        GLuint shown = 0; ///< a copy of `color` after each redraw, which the painter samples
        GLuint depth = 0;
        glm::vec2 centre { 0.0f }; ///< world x, z of the picture's middle
        float halfSize = 0.0f; ///< metres from the middle to an edge
        double drawnAt = -1.0; ///< real time of the last redraw; < 0 before the first
        bool seen = false;
    };

    MinimapRenderer() = default;
    ~MinimapRenderer();
    MinimapRenderer(const MinimapRenderer&) = delete;
    MinimapRenderer& operator=(const MinimapRenderer&) = delete;

    /// Builds the program; an error message (empty on success).
    std::string init();
    /// Redraws the pictures that are due, with `scene`'s meshes, and drops those of minimaps that
    /// are gone. `windowPixels` is restored as the viewport.
    void render(Engine& engine, SceneRenderer& scene, glm::ivec2 windowPixels);
    /// The picture of `map`; null before its first redraw.
    const Picture* picture(const Minimap& map) const;
    /// Pictures redrawn by the last `render` (0 on most frames).
    int redrawnCount() const { return redrawn_; }
    /// Meshes drawn into the last picture redrawn.
    int meshesDrawn() const { return meshesDrawn_; }
    /// Frees every GL object.
    void clear();

private:
    void draw(Engine& engine, SceneRenderer& scene, Picture& picture, const Minimap& map);
    static void release(Picture& picture);

    ShaderProgram program_;
    GLint viewProj_ = -1;
    GLint model_ = -1;
    GLint normalMatrix_ = -1;
    GLint colour_ = -1;
    GLint texture_ = -1;
    GLint hasTexture_ = -1;
    GLint uvOffset_ = -1;
    GLint uvScale_ = -1;
    std::vector<Picture> pictures_;
    int redrawn_ = 0;
    int meshesDrawn_ = 0;
};

} // namespace fg
