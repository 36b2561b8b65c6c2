#pragma once

#include "platform/gl/GlHeaders.h"
#include "platform/gl/ShaderProgram.h"

#include <imgui.h>

#include <optional>
#include <string>
#include <vector>

namespace fg {

/// Draws Dear ImGui's draw data with OpenGL 3.3, the same picture as ImGui's own OpenGL 3
/// backend (which it replaces) at less cost on a software rasteriser:
///   - triangles whose corners all sit on the font atlas's white pixel (every flat panel, circle
///     and line) go through a colour-only program with no texture fetch; glyphs and pictures
///     through the textured one;
///   - triangles whose corners are all fully transparent are left out (they change no pixel);
///   - runs of triangles that share a program, a texture and a clip are drawn in one call: a run
///     moves forward past later draws only when their pixels cannot touch, so the order in which
///     overlapping shapes blend is kept;
///   - a clip that cuts nothing of a run is dropped, so that the run can join unclipped ones.
/// The font atlas becomes a one-channel texture sampled as (1, 1, 1, coverage); once uploaded,
/// the atlas lets go of its pixels and makes them again should the texture be needed anew.
/// All calls need the GL context current.
class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer() = default; ///< the GL objects go in `release`, while the context exists
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Builds the programs and buffers and tells ImGui what this renderer supports; an error
    /// message, empty on success. Needs ImGui's context.
    std::string init();
    /// Before ImGui::NewFrame: uploads the font atlas when it has no texture (the first frame,
    /// after `releaseFontTexture`, after `release` and a new `init`).
    void newFrame();
    /// Draws `data` over what the framebuffer holds (blended, no depth test), then puts back the
    /// GL state it changed.
    void render(const ImDrawData& data);
    /// Frees the font texture; the next `newFrame` makes it again from the atlas.
    void releaseFontTexture();
    /// Frees every GL object (while the context is still current).
    void release();

    /// The font atlas's texture (0 before the first `newFrame`).
    GLuint fontTexture() const { return fontTexture_; }
    /// GL draw calls of the last `render`.
    int drawCalls() const { return drawCalls_; }

private:
    /// What a run of triangles is drawn with. `scissor` is in GL window pixels (origin bottom
    /// left); `clipped` false draws without one.
    struct Key {
        bool flat = false;
        GLuint texture = 0;
        bool clipped = false;
        GLint scissor[4] = { 0, 0, 0, 0 };
        bool operator==(const Key& o) const;
    };
    /// Consecutive triangles of one command drawn the same way, with the box of framebuffer
    /// pixels (top row 0, half-open, one pixel of margin) they can touch. A command with a
    /// callback is a run of its own that nothing moves past.
    struct Run {
        Key key;
        const ImDrawList* list = nullptr;
        const ImDrawCmd* callback = nullptr;
        int firstIndex = 0; ///< into runIndices_
        int indexCount = 0;
        int box[4] = { 0, 0, 0, 0 }; ///< x0, y0, x1, y1
        int next = -1; ///< the next run of the same batch
    };
    /// Runs drawn in one call, in order.
    struct Batch {
        Key key;
        int first = -1;
        int last = -1;
    };

    void collectRuns(const ImDrawData& data, int framebufferHeight);
    /// The number of triangles from `at` on that fill a convex polygon as a fan of one colour
    /// (0 when they do not, or are too few to gain from another split).
    static unsigned solidFan(const ImDrawVert* vtx, const ImDrawIdx* idx, unsigned at, unsigned count);
    /// Adds triangles covering the polygon on polygon_[lo..hi], large ones first.
    void splitPolygon(GLuint first, std::size_t lo, std::size_t hi);
    void addRun(const Run& run);
    void placeRun(int run);
    bool overlaps(const Batch& batch, const Run& run) const;
    void drawBatches(const ImDrawData& data, int framebufferWidth, int framebufferHeight);

    std::optional<ShaderProgram> textured_;
    std::optional<ShaderProgram> flat_;
    GLint texturedProjection_ = -1;
    GLint flatProjection_ = -1;
    GLint texturedSampler_ = -1;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizeiptr vertexBytes_ = 0;
    GLsizeiptr indexBytes_ = 0;
    GLuint fontTexture_ = 0;
    int drawCalls_ = 0;

    // Kept from frame to frame so that a steady frame allocates nothing.
    std::vector<GLuint> runIndices_;
    std::vector<ImDrawIdx> polygon_;
    std::vector<GLuint> indices_;
    std::vector<Run> runs_;
    std::vector<Batch> batches_;
};

} // namespace fg
