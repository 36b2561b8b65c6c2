/*
 * Draws one frame of ImGui draw data with few OpenGL draw calls, leaving out invisible triangles
 * and moving later geometry into earlier batches where the picture stays the same. Each command is
 * cut into runs, stretches of triangles that share a program, texture and scissor box. A run joins
 * an earlier batch of the same key unless something drawn in between covers its pixels. The
 * batches then go out from one vertex and one index buffer, between a save and a restore of the GL
 * state. Call init first, then newFrame before render, so that the atlas has its texture; release
 * needs the GL context current.
 */
#include "platform/window/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace fg {

namespace {

// The same vertex stage as ImGui's OpenGL 3 backend, so that both rasterise the same pixels.
constexpr const char* kTexturedVertex = R"(
layout(location = 0) in vec2 Position;
layout(location = 1) in vec2 UV;
layout(location = 2) in vec4 Color;
uniform mat4 ProjMtx;
out vec2 Frag_UV;
out vec4 Frag_Color;
void main()
{
    Frag_UV = UV;
    Frag_Color = Color;
    gl_Position = ProjMtx * vec4(Position.xy, 0, 1);
}
)";

// The atlas reads as (1, 1, 1, coverage), so a glyph keeps its vertex colour and has only its
// alpha scaled: alpha 0.8 at coverage 0.5 gives 0.4. A picture's own colours are tinted by the
// same product.
constexpr const char* kTexturedFragment = R"(
uniform sampler2D Texture;
in vec2 Frag_UV;
in vec4 Frag_Color;
layout(location = 0) out vec4 Out_Color;
void main()
{
    Out_Color = Frag_Color * texture(Texture, Frag_UV.st);
}
)";

// On the atlas's white pixel the texture reads (1, 1, 1, 1): the colour alone is the same.
constexpr const char* kFlatVertex = R"(
layout(location = 0) in vec2 Position;
layout(location = 2) in vec4 Color;
uniform mat4 ProjMtx;
out vec4 Frag_Color;
void main()
{
    Frag_Color = Color;
    gl_Position = ProjMtx * vec4(Position.xy, 0, 1);
}
)";

constexpr const char* kFlatFragment = R"(
in vec4 Frag_Color;
layout(location = 0) out vec4 Out_Color;
void main()
{
    Out_Color = Frag_Color;
}
)";

// How far back a run looks for a batch to join: enough for a HUD, bounded for a busy inspector.
constexpr int kLookBack = 24;

// An ImTextureID holds the GL name itself as a pointer value, as newFrame stores it, so the cast
// back yields the name and nothing is dereferenced.
GLuint textureOf(ImTextureID id)
{
    return static_cast<GLuint>(reinterpret_cast<std::intptr_t>(id));
}

// Boxes are {left, top, right, bottom} with right and bottom exclusive, so neighbours that only
// share an edge do not meet: {0, 0, 10, 10} and {10, 0, 20, 10} fail on 10 < 10.
bool boxesMeet(const int a[4], const int b[4])
{
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

/// The GL state the renderer changes, put back after it draws.
struct SavedState {
    GLint activeTexture = 0;
    GLint program = 0;
    // The 2D texture bound to unit 0, whichever unit was active before.
    GLint texture = 0;
    GLint sampler = 0;
    GLint arrayBuffer = 0;
    // The index buffer binding belongs to the vertex array, so putting this back brings that
    // binding back too and it needs no field of its own.
    GLint vertexArray = 0;
    GLint viewport[4] = {};
    GLint scissorBox[4] = {};
    GLint blendSrcRgb = 0;
    GLint blendDstRgb = 0;
    GLint blendSrcAlpha = 0;
    GLint blendDstAlpha = 0;
    GLint blendEquationRgb = 0;
    GLint blendEquationAlpha = 0;
    // Two entries because GL may report a front and a back mode, and a single integer could be
    // overrun by the query.
    GLint polygonMode[2] = {};
    GLboolean blend = GL_FALSE;
    GLboolean cullFace = GL_FALSE;
    GLboolean depthTest = GL_FALSE;
    GLboolean stencilTest = GL_FALSE;
    GLboolean scissorTest = GL_FALSE;
    GLboolean primitiveRestart = GL_FALSE;

    void save()
    {
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // Texture and sampler bindings are read for the active unit, so unit 0, the one the
        // renderer draws with, must be selected before they are queried. The old unit is read
        // first, or it would be lost.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEquationRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEquationAlpha);
        glGetIntegerv(GL_POLYGON_MODE, polygonMode);
        blend = glIsEnabled(GL_BLEND);
        cullFace = glIsEnabled(GL_CULL_FACE);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        stencilTest = glIsEnabled(GL_STENCIL_TEST);
        scissorTest = glIsEnabled(GL_SCISSOR_TEST);
        primitiveRestart = glIsEnabled(GL_PRIMITIVE_RESTART);
    }

    static void enable(GLenum cap, GLboolean on)
    {
        if (on) {
            glEnable(cap);
        } else {
            glDisable(cap);
        }
    }

    void restore() const
    {
        glUseProgram(static_cast<GLuint>(program));
        // Texture goes back while unit 0 is still active; selecting the old unit first would put
        // unit 0's texture on the wrong unit.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glBindSampler(0, static_cast<GLuint>(sampler));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glBindVertexArray(static_cast<GLuint>(vertexArray));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        glBlendEquationSeparate(
            static_cast<GLenum>(blendEquationRgb), static_cast<GLenum>(blendEquationAlpha));
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
        enable(GL_BLEND, blend);
        enable(GL_CULL_FACE, cullFace);
        enable(GL_DEPTH_TEST, depthTest);
        enable(GL_STENCIL_TEST, stencilTest);
        enable(GL_SCISSOR_TEST, scissorTest);
        enable(GL_PRIMITIVE_RESTART, primitiveRestart);
        glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode[0]));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    }
};

} // namespace

// Decides whether two runs can share a draw call. Unclipped keys ignore their scissor numbers,
// which may be left over, so two runs that both lie inside different clip boxes still match.
bool UiRenderer::Key::operator==(const Key& o) const
{
    if (flat != o.flat || texture != o.texture || clipped != o.clipped) {
        return false;
    }
    return !clipped || std::memcmp(scissor, o.scissor, sizeof scissor) == 0;
}

// Builds both programs, the vertex array and its two buffers, and returns an empty string on
// success or the build error. It needs a current GL context and an existing ImGui context. The
// bindings it changes are put back, so it can run amid other GL setup.
std::string UiRenderer::init()
{
    textured_.emplace();
    flat_.emplace();
    if (std::string e = textured_->build("UI textured", kTexturedVertex, kTexturedFragment); !e.empty()) {
        return e;
    }
    if (std::string e = flat_->build("UI flat", kFlatVertex, kFlatFragment); !e.empty()) {
        return e;
    }
    texturedProjection_ = textured_->uniform("ProjMtx");
    texturedSampler_ = textured_->uniform("Texture");
    flatProjection_ = flat_->uniform("ProjMtx");

    GLint boundArray = 0;
    GLint boundVertexArray = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &boundArray);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundVertexArray);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array must be bound before the index buffer and the attributes, because it is
    // what records them. drawBatches then gets the whole layout back with one bind.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    const auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), offset(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), offset(offsetof(ImDrawVert, uv)));
    // Normalised: the four colour bytes reach the shader as 0 to 1, so 255 becomes 1.0. The flat
    // program reads only locations 0 and 2 and ignores the texture coordinates at 1.
    glVertexAttribPointer(
        2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), offset(offsetof(ImDrawVert, col)));
    glBindVertexArray(static_cast<GLuint>(boundVertexArray));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(boundArray));
    // The new buffers have no storage yet, so the largest sizes seen so far start again from zero.
    vertexBytes_ = 0;
    indexBytes_ = 0;

    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = "fg UiRenderer";
    // Allows ImGui to give commands a vertex offset, so that one list can outgrow the range of a
    // 16-bit index. collectRuns adds that offset to each index.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    return {};
}

// Uploads the font atlas when there is no texture for it, and otherwise returns at once. Call it
// before ImGui::NewFrame, since the atlas must be unlocked when its pixels are dropped at the end,
// and before render, which recognises solid fills by the atlas's texture.
void UiRenderer::newFrame()
{
    if (fontTexture_ != 0) {
        return;
    }
    // One byte a pixel, read back as (1, 1, 1, coverage): what the textured program samples is
    // what a white RGBA atlas would give, in a quarter of the bytes.
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    GLint bound = 0;
    GLint alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // Only level 0 is uploaded. The default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint swizzle[4] = { GL_ONE, GL_ONE, GL_ONE, GL_RED };
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    // Atlas rows are packed without padding. With an alignment of 4, a row of 6 bytes would be
    // read as 8 and each following row would shift sideways.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(fontTexture_)));
    // The pixels are on the GPU now; the atlas makes them again from the fonts it keeps should
    // the texture be needed anew. (ImGui locks the atlas only between NewFrame and Render.)
    atlas.ClearTexData();
}

// Deletes the atlas texture and clears its name, so the next newFrame makes it again. The atlas is
// told only while an ImGui context exists, so this also works after that context has been
// destroyed.
void UiRenderer::releaseFontTexture()
{
    if (fontTexture_ == 0) {
        return;
    }
    glDeleteTextures(1, &fontTexture_);
    fontTexture_ = 0;
    if (ImGui::GetCurrentContext()) {
        ImGui::GetIO().Fonts->SetTexID(nullptr);
    }
}

// Frees all GL objects and may be called twice, since names are zeroed and the programs are
// emptied. Until init runs again render returns early, because textured_ holds nothing.
void UiRenderer::release()
{
    releaseFontTexture();
    if (vertexArray_ != 0) {
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
        vertexArray_ = vertexBuffer_ = indexBuffer_ = 0;
    }
    textured_.reset();
    flat_.reset();
}

// Paints the frame. The draw call count is cleared first, so a frame that returns early reports 0.
void UiRenderer::render(const ImDrawData& data)
{
    drawCalls_ = 0;
    // Size in framebuffer pixels rather than ImGui points: 800 points at a scale of 2 give 1600. A
    // minimised window gives 0 and is skipped.
    const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    if (width <= 0 || height <= 0 || data.TotalIdxCount <= 0 || !textured_ || !textured_->valid()) {
        return;
    }
    // Collecting makes no GL calls, so a frame with nothing visible ends here without touching or
    // querying GL state.
    collectRuns(data, height);
    if (batches_.empty()) {
        return;
    }
    SavedState saved;
    saved.save();
    drawBatches(data, width, height);
    saved.restore();
}

// Turns the draw lists into runs in painting order, placing each into a batch as soon as it is
// complete. The commands are only read; new indices go to runIndices_.
void UiRenderer::collectRuns(const ImDrawData& data, int framebufferHeight)
{
    runIndices_.clear();
    runs_.clear();
    batches_.clear();
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const GLuint font = textureOf(atlas.TexID);
    // ImGui gives solid fills exactly this coordinate, so an exact float comparison finds them.
    const ImVec2 white = atlas.TexUvWhitePixel;
    const ImVec2 offset = data.DisplayPos;
    const ImVec2 scale = data.FramebufferScale;
    const int framebufferWidth = static_cast<int>(data.DisplaySize.x * scale.x);
    GLuint base = 0; // the first vertex of the list in the shared vertex buffer
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value and not a function that can be
                // called, so it must not become a run. Real callbacks do, and keep their place in
                // the order.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) {
                    Run barrier;
                    barrier.list = &list;
                    barrier.callback = &cmd;
                    addRun(barrier);
                }
                continue;
            }
            // The clip as the backend turns it into a scissor box.
            const ImVec2 clipMin(
                (cmd.ClipRect.x - offset.x) * scale.x, (cmd.ClipRect.y - offset.y) * scale.y);
            const ImVec2 clipMax(
                (cmd.ClipRect.z - offset.x) * scale.x, (cmd.ClipRect.w - offset.y) * scale.y);
            if (clipMax.x <= clipMin.x || clipMax.y <= clipMin.y) {
                continue;
            }
            Key clip;
            clip.clipped = true;
            clip.scissor[0] = static_cast<int>(clipMin.x);
            // GL counts scissor rows from the bottom and ImGui from the top. In a framebuffer 600
            // high, a clip from y 100 to 150 becomes row 450 with height 50; clipBox below turns
            // that back into 100 to 150.
            clip.scissor[1] = static_cast<int>(static_cast<float>(framebufferHeight) - clipMax.y);
            clip.scissor[2] = static_cast<int>(clipMax.x - clipMin.x);
            clip.scissor[3] = static_cast<int>(clipMax.y - clipMin.y);
            // The same box in framebuffer pixels, top row 0, cut to the framebuffer.
            const int clipBox[4] = { std::max(clip.scissor[0], 0),
                std::max(framebufferHeight - (clip.scissor[1] + clip.scissor[3]), 0),
                std::min(clip.scissor[0] + clip.scissor[2], framebufferWidth),
                std::min(framebufferHeight - clip.scissor[1], framebufferHeight) };
            // Drops commands wholly outside the framebuffer, and those whose box shrinks to
            // nothing when cut to whole pixels: x from 10.2 to 10.8 has width 0.
            if (clipBox[0] >= clipBox[2] || clipBox[1] >= clipBox[3]) {
                continue;
            }
            const GLuint texture = textureOf(cmd.TextureId);
            const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
            const ImDrawVert* vtx = list.VtxBuffer.Data + cmd.VtxOffset;
            // Indices become absolute in the shared vertex buffer, so triangles from different
            // lists can sit in one draw call. After a list of 100 vertices, index 5 in a command
            // with offset 20 becomes 125.
            const GLuint first = base + cmd.VtxOffset;

            Run run;
            float lo[2] = { 0.0f, 0.0f };
            float hi[2] = { 0.0f, 0.0f };
            // Closes the current run: works out its pixel box, decides whether it needs the
            // scissor, passes it on and readies run for the next stretch. With no triangles
            // gathered it does nothing.
            const auto finish = [&] {
                if (run.indexCount == 0) {
                    return;
                }
                // Pixels a triangle can touch have their centres inside it: within
                // [floor(lo), ceil(hi)); one more pixel all round for good measure.
                const int touched[4] = { static_cast<int>(std::floor((lo[0] - offset.x) * scale.x)),
                    static_cast<int>(std::floor((lo[1] - offset.y) * scale.y)),
                    static_cast<int>(std::ceil((hi[0] - offset.x) * scale.x)),
                    static_cast<int>(std::ceil((hi[1] - offset.y) * scale.y)) };
                // A run that stays within its clip box needs no scissor and can join other
                // unclipped runs. Both sides are cut to the framebuffer first, so a shape hanging
                // off the screen at x = -5 still counts as inside a clip that starts at 0.
                const bool inside = std::max(touched[0], 0) >= clipBox[0]
                    && std::max(touched[1], 0) >= clipBox[1]
                    && std::min(touched[2], framebufferWidth) <= clipBox[2]
                    && std::min(touched[3], framebufferHeight) <= clipBox[3];
                run.key.clipped = !inside;
                if (!inside) {
                    std::memcpy(run.key.scissor, clip.scissor, sizeof clip.scissor);
                }
                // This box decides which runs may be reordered, so it has to cover every pixel the
                // run can change. Too large a box only costs a join, while too small a one could
                // change the picture.
                run.box[0] = std::max(touched[0] - 1, clipBox[0]);
                run.box[1] = std::max(touched[1] - 1, clipBox[1]);
                run.box[2] = std::min(touched[2] + 1, clipBox[2]);
                run.box[3] = std::min(touched[3] + 1, clipBox[3]);
                if (run.box[0] < run.box[2] && run.box[1] < run.box[3]) {
                    addRun(run);
                }
                // The next run starts at the end of the indices. If the run was dropped its
                // indices stay behind, but nothing refers to them.
                run.firstIndex = static_cast<int>(runIndices_.size());
                run.indexCount = 0;
            };
            run.firstIndex = static_cast<int>(runIndices_.size());
            for (unsigned i = 0; i + 3 <= cmd.ElemCount; i += 3) {
                const ImDrawVert& a = vtx[idx[i]];
                const ImDrawVert& b = vtx[idx[i + 1]];
                const ImDrawVert& c = vtx[idx[i + 2]];
                if (((a.col | b.col | c.col) & IM_COL32_A_MASK) == 0) {
                    continue; // all corners fully transparent: not a pixel changes
                }
                const auto onWhite
                    = [&](const ImDrawVert& v) { return v.uv.x == white.x && v.uv.y == white.y; };
                const bool flat = texture == font && onWhite(a) && onWhite(b) && onWhite(c);
                // Texture and clip are fixed within a command, so the program is the only thing
                // that can change here. Text between two solid rectangles in one command therefore
                // makes three runs.
                if (run.indexCount > 0 && flat != run.key.flat) {
                    finish();
                }
                if (run.indexCount == 0) {
                    run.key.flat = flat;
                    // The flat program samples nothing, so its key carries no texture.
                    run.key.texture = flat ? 0 : texture;
                    lo[0] = hi[0] = a.pos.x;
                    lo[1] = hi[1] = a.pos.y;
                }
                const auto grow = [&](const ImDrawVert& v) {
                    lo[0] = std::min(lo[0], v.pos.x);
                    lo[1] = std::min(lo[1], v.pos.y);
                    hi[0] = std::max(hi[0], v.pos.x);
                    hi[1] = std::max(hi[1], v.pos.y);
                };
                // A fan has one colour and one texture coordinate throughout, so what was found
                // for its first triangle, visible and flat or not, holds for all of it.
                if (const unsigned fan = solidFan(vtx, idx, i, cmd.ElemCount); fan > 0) {
                    // The inside of a filled convex shape: the same pixels in fewer, fatter
                    // triangles, so that fewer pixel blocks are shaded by many slivers.
                    polygon_.clear();
                    polygon_.push_back(idx[i]);
                    polygon_.push_back(idx[i + 1]);
                    for (unsigned t = 0; t < fan; ++t) {
                        polygon_.push_back(idx[i + 3 * t + 2]);
                    }
                    for (const ImDrawIdx p : polygon_) {
                        grow(vtx[p]);
                    }
                    const int before = static_cast<int>(runIndices_.size());
                    splitPolygon(first, 0, polygon_.size() - 1);
                    run.indexCount += static_cast<int>(runIndices_.size()) - before;
                    // Together with the loop's own step of 3 this passes the whole fan: for 6
                    // triangles, 15 + 3 = 18 indices.
                    i += 3 * (fan - 1);
                    continue;
                }
                grow(a);
                grow(b);
                grow(c);
                runIndices_.push_back(first + idx[i]);
                runIndices_.push_back(first + idx[i + 1]);
                runIndices_.push_back(first + idx[i + 2]);
                run.indexCount += 3;
            }
            finish();
        }
        // Counts all the list's vertices, even when its commands were skipped, because drawBatches
        // uploads every list whole and in this order.
        base += static_cast<GLuint>(list.VtxBuffer.Size);
    }
}

// Returns how many triangles from index `at` form a solid convex fan that may be split
// differently, or 0 when the caller should copy the triangles as they are. count is the command's
// index count and bounds the search.
unsigned UiRenderer::solidFan(const ImDrawVert* vtx, const ImDrawIdx* idx, unsigned at, unsigned count)
{
    // Triangles (p0, p1, p2), (p0, p2, p3), ... whose corners all share one colour and one
    // texture coordinate, as ImGui fills a convex shape.
    const ImDrawVert& origin = vtx[idx[at]];
    const auto same = [&](const ImDrawVert& v) {
        return v.col == origin.col && v.uv.x == origin.uv.x && v.uv.y == origin.uv.y;
    };
    if (!same(vtx[idx[at + 1]]) || !same(vtx[idx[at + 2]])) {
        return 0;
    }
    unsigned fan = 1;
    while (at + 3 * fan + 3 <= count) {
        const ImDrawIdx* t = idx + at + 3 * fan;
        // The next triangle must start at the same origin and continue from the previous one's
        // last corner, t[-1]. Indices 0 1 2, 0 2 3, 0 3 4, 0 4 5 make a fan of 4 with 6 corners.
        if (t[0] != idx[at] || t[1] != t[-1] || !same(vtx[t[2]])) {
            break;
        }
        ++fan;
    }
    constexpr unsigned kFewest = 4; // below this a fan is as good as any other split
    if (fan < kFewest) {
        return 0;
    }
    // Only a convex polygon wound once may be split another way: every corner turns the same
    // way, and every corner lies on the inner side of the first edge (a star drawn in one line
    // turns one way throughout, but crosses that edge's line).
    const auto point = [&](unsigned k) {
        // Corner k of the outline. The first triangle gives corners 0 to 2 and each later one adds
        // its third index, so corner 5 is found at at + 11.
        return k == 0 ? vtx[idx[at]].pos : k == 1 ? vtx[idx[at + 1]].pos : vtx[idx[at + 3 * (k - 2) + 2]].pos;
    };
    const auto cross
        = [](ImVec2 o, ImVec2 a, ImVec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    const unsigned corners = fan + 2;
    const ImVec2 p0 = point(0);
    const ImVec2 p1 = point(1);
    float sign = 0.0f;
    const auto agrees = [&](float value) {
        // Zero means corners in line or on the same spot, which bend nothing and fit either
        // direction. The first non-zero value sets the direction for the rest.
        if (value == 0.0f) {
            return true;
        }
        if (sign == 0.0f) {
            sign = value;
        }
        return (value > 0.0f) == (sign > 0.0f);
    };
    for (unsigned k = 0; k < corners; ++k) {
        if (!agrees(cross(point(k), point((k + 1) % corners), point((k + 2) % corners)))
            || (k >= 2 && !agrees(cross(p0, p1, point(k))))) {
            return 0;
        }
    }
    // With no direction found all corners lie on one line, and the fan is left to the ordinary
    // path.
    return sign != 0.0f ? fan : 0;
}

// Adds the triangles of the outline from corner lo to corner hi, halving it each time, so the
// depth grows only with the logarithm of the corner count. Six corners (0 to 5) give (0, 2, 5),
// (0, 1, 2), (2, 3, 5) and (3, 4, 5): four triangles, as many as the fan had, with the corners
// still in outline order.
void UiRenderer::splitPolygon(GLuint first, std::size_t lo, std::size_t hi)
{
    // The triangle on the corners lo, mid and hi, then the two chains it cuts off.
    if (hi - lo < 2) {
        return;
    }
    const std::size_t mid = (lo + hi) / 2;
    runIndices_.push_back(first + polygon_[lo]);
    runIndices_.push_back(first + polygon_[mid]);
    runIndices_.push_back(first + polygon_[hi]);
    splitPolygon(first, lo, mid);
    splitPolygon(first, mid, hi);
}

void UiRenderer::addRun(const Run& run)
{
    runs_.push_back(run);
    placeRun(static_cast<int>(runs_.size()) - 1);
}

// Walks the batch's chain of runs, linked by index in runs_ and ended by a negative next. Testing
// each run is finer than one box around the batch, which would also cover the gaps between them.
bool UiRenderer::overlaps(const Batch& batch, const Run& run) const
{
    for (int r = batch.first; r >= 0; r = runs_[static_cast<std::size_t>(r)].next) {
        if (boxesMeet(runs_[static_cast<std::size_t>(r)].box, run.box)) {
            return true;
        }
    }
    return false;
}

// Puts a run into an earlier batch or opens a new one. Say a panel, a label on it and a second
// panel elsewhere: the second panel does not meet the label, so it joins the first and two draw
// calls do. If it covered the label it would need a third, or the label would end up on top.
void UiRenderer::placeRun(int index)
{
    Run& run = runs_[static_cast<std::size_t>(index)];
    if (!run.callback) {
        // Join the latest batch drawn the same way, if every batch after it keeps off this
        // run's pixels: then drawing the run earlier changes nothing.
        const int stop = std::max(0, static_cast<int>(batches_.size()) - kLookBack);
        for (int b = static_cast<int>(batches_.size()) - 1; b >= stop; --b) {
            Batch& batch = batches_[static_cast<std::size_t>(b)];
            // Nothing moves across a callback, which may draw or change state itself.
            if (runs_[static_cast<std::size_t>(batch.first)].callback) {
                break;
            }
            // The key is tested before the overlap: a run may cover runs of the batch it joins,
            // because it is added at the end of the chain and still drawn after them.
            if (batch.key == run.key) {
                runs_[static_cast<std::size_t>(batch.last)].next = index;
                batch.last = index;
                return;
            }
            if (overlaps(batch, run)) {
                break;
            }
        }
    }
    Batch batch;
    batch.key = run.key;
    batch.first = batch.last = index;
    batches_.push_back(batch);
}

// Uploads the frame's vertices and reordered indices, sets the state the batches share, then draws
// them in order. It relies on render to save and restore the caller's state.
void UiRenderer::drawBatches(const ImDrawData& data, int framebufferWidth, int framebufferHeight)
{
    // The indices in drawing order, one range a batch.
    indices_.clear();
    for (const Batch& batch : batches_) {
        for (int r = batch.first; r >= 0; r = runs_[static_cast<std::size_t>(r)].next) {
            const Run& run = runs_[static_cast<std::size_t>(r)];
            indices_.insert(indices_.end(), runIndices_.begin() + run.firstIndex,
                runIndices_.begin() + run.firstIndex + run.indexCount);
        }
    }

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto vertexBytes
        = static_cast<GLsizeiptr>(data.TotalVtxCount) * static_cast<GLsizeiptr>(sizeof(ImDrawVert));
    // A fresh store each frame: the driver need not wait for last frame's draws.
    vertexBytes_ = std::max(vertexBytes_, vertexBytes);
    glBufferData(GL_ARRAY_BUFFER, vertexBytes_, nullptr, GL_STREAM_DRAW);
    GLintptr at = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        const auto bytes
            = static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert));
        // Lists are laid end to end in the same order as collectRuns counted them; any other order
        // would make the indices point at the wrong vertices.
        glBufferSubData(GL_ARRAY_BUFFER, at, bytes, list.VtxBuffer.Data);
        at += bytes;
    }
    const auto indexBytes = static_cast<GLsizeiptr>(indices_.size() * sizeof(GLuint));
    indexBytes_ = std::max(indexBytes_, indexBytes);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes_, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, indices_.data());

    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour is mixed by source alpha, while the alpha channel adds up as coverage: 0.5 over 0.5
    // leaves 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_PRIMITIVE_RESTART);
    glDisable(GL_SCISSOR_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glBindSampler(0, 0);
    const float l = data.DisplayPos.x;
    const float r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y;
    const float b = data.DisplayPos.y + data.DisplaySize.y;
    // Column by column, as GL reads it. For an 800 by 600 display at the origin, x from 0 to 800
    // maps to -1 to 1, and y from 0 to 600 maps to 1 to -1, which puts ImGui's top row at the top.
    const float projection[4][4] = {
        { 2.0f / (r - l), 0.0f, 0.0f, 0.0f },
        { 0.0f, 2.0f / (t - b), 0.0f, 0.0f },
        { 0.0f, 0.0f, -1.0f, 0.0f },
        { (r + l) / (l - r), (t + b) / (b - t), 0.0f, 1.0f },
    };
    textured_->use();
    glUniform1i(texturedSampler_, 0);
    glUniformMatrix4fv(texturedProjection_, 1, GL_FALSE, &projection[0][0]);
    flat_->use();
    glUniformMatrix4fv(flatProjection_, 1, GL_FALSE, &projection[0][0]);

    // These locals mirror the GL state so that only changes are sent. They must start out true to
    // it: the flat program was used last and the scissor test is off.
    bool flat = true;
    bool scissor = false;
    GLuint texture = 0;
    GLint box[4] = { 0, 0, 0, 0 };
    std::size_t first = 0;
    for (const Batch& batch : batches_) {
        const Run& head = runs_[static_cast<std::size_t>(batch.first)];
        if (head.callback) {
            // Callbacks run at their place in the painting order, with everything queued before
            // them already drawn.
            head.callback->UserCallback(head.list, head.callback);
            // The callback may have changed anything: set it all again.
            glBindVertexArray(vertexArray_);
            glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
            glEnable(GL_BLEND);
            glBlendEquation(GL_FUNC_ADD);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDisable(GL_DEPTH_TEST);
            glViewport(0, 0, framebufferWidth, framebufferHeight);
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
            (flat ? flat_ : textured_)->use();
            glBindTexture(GL_TEXTURE_2D, texture);
            continue;
        }
        std::size_t count = 0;
        for (int r = batch.first; r >= 0; r = runs_[static_cast<std::size_t>(r)].next) {
            count += static_cast<std::size_t>(runs_[static_cast<std::size_t>(r)].indexCount);
        }
        const Key& key = batch.key;
        if (key.flat != flat) {
            flat = key.flat;
            (flat ? flat_ : textured_)->use();
        }
        if (!key.flat && key.texture != texture) {
            texture = key.texture;
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        if (key.clipped != scissor) {
            scissor = key.clipped;
            if (scissor) {
                glEnable(GL_SCISSOR_TEST);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        }
        if (key.clipped && std::memcmp(box, key.scissor, sizeof box) != 0) {
            std::memcpy(box, key.scissor, sizeof box);
            glScissor(box[0], box[1], box[2], box[3]);
        }
        // The last argument is a byte offset into the bound index buffer, so a batch that starts
        // at index 12 starts at byte 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(first * sizeof(GLuint)));
        ++drawCalls_;
        first += count;
    }
}

} // namespace fg
